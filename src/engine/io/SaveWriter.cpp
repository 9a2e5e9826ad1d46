/*
 * Post puts a job in a single waiting slot, and the worker thread takes it out, commits it with
 * the lock released and queues the outcome for TakeFinished. CommitSaveJob holds one process-wide
 * mutex throughout, so direct callers and the worker share the same ordering check. Under
 * Emscripten, Post commits on the calling thread instead.
 */
#include "engine/io/SaveWriter.h"

#include <cstdint>
#include <utility>

namespace engine {

namespace {

struct CommitOrder {
    std::mutex lock;
    std::uint64_t lastWritten = 0;   // the order of the newest job on disk
};

CommitOrder& Order()
{
    static CommitOrder order;
    return order;
}

}  // namespace

SaveOutcome CommitSaveJob(const PlayerPrefs::SaveJob& job)
{
    CommitOrder& order = Order();
    const std::lock_guard<std::mutex> guard(order.lock);
    SaveOutcome outcome;
    // With 7 written last, a job of order 6 or a second 7 is turned away; an order of 0 never
    // passes.
    if (job.order <= order.lastWritten) {
        outcome.superseded = true;
        return outcome;
    }
    outcome.commit = PrefsFiles(job.folder).Commit(job.text);
    // A failed commit leaves the mark alone, so an older job can still be written afterwards.
    if (outcome.commit.saved)
        order.lastWritten = job.order;
    return outcome;
}

#ifdef __EMSCRIPTEN__

BackgroundSaves::BackgroundSaves() = default;
BackgroundSaves::~BackgroundSaves() = default;

void BackgroundSaves::Post(PlayerPrefs::SaveJob job)
{
    SaveOutcome outcome = CommitSaveJob(job);
    finished.push_back({std::move(job.folder), std::move(outcome)});
}

void BackgroundSaves::Run() {}

#else

BackgroundSaves::BackgroundSaves() { worker = std::thread([this] { Run(); }); }

BackgroundSaves::~BackgroundSaves()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void BackgroundSaves::Post(PlayerPrefs::SaveJob job)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        waiting = std::move(job);
    }
    wake.notify_one();
}

void BackgroundSaves::Run()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return waiting || stopping; });
        if (!waiting)
            return;   // stopping, with nothing left to write
        PlayerPrefs::SaveJob job = std::move(*waiting);
        waiting.reset();
        // Set before unlocking: the slot is already empty, so WaitUntilIdle would otherwise return
        // in the middle of the commit.
        writing = true;
        guard.unlock();
        SaveOutcome outcome = CommitSaveJob(job);
        guard.lock();
        writing = false;
        // Queued under the same lock that clears writing, so TakeFinished after WaitUntilIdle
        // finds this outcome.
        finished.push_back({std::move(job.folder), std::move(outcome)});
        if (!waiting)
            idle.notify_all();
    }
}

#endif

std::vector<BackgroundSaves::Finished> BackgroundSaves::TakeFinished()
{
    const std::lock_guard<std::mutex> guard(lock);
    return std::exchange(finished, {});
}

void BackgroundSaves::WaitUntilIdle()
{
    std::unique_lock<std::mutex> guard(lock);
    idle.wait(guard, [this] { return !waiting && !writing; });
}

}  // namespace engine
