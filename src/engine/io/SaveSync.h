#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Copies of the save folder to storage that finishes later, such as a browser's IndexedDB, where a save is
// durable only once its copy has finished. One copy runs at a time: saves committed while one runs are carried
// by one more copy right after it, so a burst of saves costs at most two copies. A save counts as durable only
// when a copy that began after its commit has finished well. A failed copy is logged and not repeated on its
// own: the next save copies again (and carries everything not yet durable).
class SaveSync {
public:
    // Begins one copy; the platform calls Finished when it is done, never from inside StartCopy.
    using StartCopy = std::function<void()>;
    explicit SaveSync(StartCopy start) : startCopy(std::move(start)) {}

    // A save reached the folder.
    void Committed();
    // The copy begun last has ended; `error` says why when it failed.
    void Finished(bool ok, std::string_view error = {});

    int CommittedSaves() const { return committed; }
    int DurableSaves() const { return durable; }
    int FailedCopies() const { return failed; }
    int Copies() const { return started; }
    bool Copying() const { return copying; }
    const std::string& LastError() const { return lastError; }

private:
    void Start();

    StartCopy startCopy;
    int committed = 0;
    int durable = 0;
    int covered = 0;   // the saves the running copy carries
    int failed = 0;
    int started = 0;
    bool copying = false;
    bool again = false;   // a save arrived while the copy ran
    std::string lastError;
};

}  // namespace engine
