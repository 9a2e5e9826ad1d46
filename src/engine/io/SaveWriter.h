#pragma once

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsFiles.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

// What became of one save job.
struct SaveOutcome {
    PrefsFiles::CommitResult commit;
    // A later job reached the disk first. Its bytes hold every value of this one, so nothing was written.
    bool superseded = false;
};

// The one way a save job reaches the disk, from whichever thread: one commit at a time in the process, and
// never an older job after a newer one, so a quit's save made while a background save still waits is not
// undone by it. A save from a crash handler may wait here for a background commit to end.
SaveOutcome CommitSaveJob(const PlayerPrefs::SaveJob& job);

// Commits save jobs on a thread of its own, so that no frame waits for the disk: a save's two flushes take a
// fraction of a millisecond on a quiet disk and tens of milliseconds on a busy one. One job waits at a time;
// a newer one takes its place, since it carries all the values of the older. The outcomes wait for the main
// thread, which hands them to PlayerPrefs::EndSave (only the main thread touches the store's counters, its
// hooks and the log of the outcome). The browser build has no threads: there Post commits at once.
class BackgroundSaves {
public:
    BackgroundSaves();
    ~BackgroundSaves();   // writes the job that waits, then stops the thread
    BackgroundSaves(const BackgroundSaves&) = delete;
    BackgroundSaves& operator=(const BackgroundSaves&) = delete;

    void Post(PlayerPrefs::SaveJob job);

    struct Finished {
        std::filesystem::path folder;
        SaveOutcome outcome;
    };
    // The jobs finished since the last call, in the order they were written.
    std::vector<Finished> TakeFinished();
    // Returns once no job waits and none is being written.
    void WaitUntilIdle();

private:
    void Run();

    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<PlayerPrefs::SaveJob> waiting;
    bool writing = false;
    bool stopping = false;
    std::vector<Finished> finished;
    std::thread worker;   // last: it starts once everything above exists
};

}  // namespace engine
