/*
 * Checks the save path when it is split in three: BeginSave takes a job on the calling thread,
 * CommitSaveJob writes it, and EndSave hands the outcome back to the store. Because jobs can be
 * committed in another order than they were begun, a job older than what is already written must
 * give way. BackgroundSaves runs the commits on a worker, and the outcomes are collected with
 * TakeFinished. The last two tests cover what that worker relies on: a last error kept per thread
 * and a log that counts correctly from several threads.
 */
#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SaveWriter.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::BackgroundSaves;
using engine::CommitSaveJob;
using engine::FileOps;
using engine::PlayerPrefs;

class SaveWriterTest : public prefs_test::PrefsFolderTest {
protected:
    SaveWriterTest() { PlayerPrefs::Open(folder); }

    // A job as the store would begin it, holding `value` under "k".
    PlayerPrefs::SaveJob Job(int value)
    {
        PlayerPrefs::SetInt("k", value);
        bool resultIfNone = true;
        auto job = PlayerPrefs::BeginSave(resultIfNone);
        EXPECT_TRUE(job.has_value());
        // The job is moved out, and an empty one stands in after a failed begin, so the test goes
        // on to report instead of reading an empty optional.
        return job ? std::move(*job) : PlayerPrefs::SaveJob{};
    }
    // Searches the raw text for the key instead of parsing it, and gives -1 for a missing file or
    // key. The jobs here hold positive numbers, so -1 can't be mistaken for a saved value.
    int ValueOnDisk() const
    {
        const auto bytes = Bytes(File());
        if (!bytes)
            return -1;
        const auto at = bytes->find("\"k\": ");
        // The offset 5 is the length of the searched text: the quoted k, the colon and the space.
        return at == std::string::npos ? -1 : std::stoi(bytes->substr(at + 5));
    }
};

TEST_F(SaveWriterTest, AnOlderJobNeverGoesOverANewerOne)
{
    struct Case {
        const char* name;
        std::vector<int> commitOrder;   // indexes into the jobs begun 0, 1, 2 (holding 10, 11, 12)
        int onDisk;
        int superseded;
    };
    // With the order 2, 0, 1 the first commit writes 12 and both others are superseded. With 0, 2,
    // 1 the file goes from 10 to 12 and only job 1 is dropped. With only job 0 committed, 10 is
    // written although newer jobs exist: a job gives way to one that was written, not to one
    // merely begun.
    for (const Case& c : {Case{"in order", {0, 1, 2}, 12, 0}, Case{"the newest first", {2, 0, 1}, 12, 2},
                         Case{"the middle one last", {0, 2, 1}, 12, 1}, Case{"only the oldest", {0}, 10, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and start from the file the previous case left. Jobs begun
        // here are newer than those of earlier cases, so the last case can write 10 over a 12.
        std::vector<PlayerPrefs::SaveJob> jobs;
        for (int i = 0; i < 3; ++i)
            jobs.push_back(Job(10 + i));
        int superseded = 0;
        for (const int i : c.commitOrder) {
            const auto outcome = CommitSaveJob(jobs[static_cast<size_t>(i)]);
            superseded += outcome.superseded;
            EXPECT_TRUE(outcome.superseded || outcome.commit.saved);
            // A superseded job ends as a success too, since newer values than its own are on disk.
            EXPECT_TRUE(PlayerPrefs::EndSave(folder, outcome));
        }
        EXPECT_EQ(ValueOnDisk(), c.onDisk);
        EXPECT_EQ(superseded, c.superseded);
    }
}

TEST_F(SaveWriterTest, ASupersededJobIsNotCountedAsAWrite)
{
    auto older = Job(1);
    auto newer = Job(2);
    EXPECT_TRUE(PlayerPrefs::EndSave(folder, CommitSaveJob(newer)));
    EXPECT_TRUE(PlayerPrefs::EndSave(folder, CommitSaveJob(older)));
    EXPECT_EQ(PlayerPrefs::SaveCount(), 1);
}

TEST_F(SaveWriterTest, SaveIsTheThreeStepsInARow)
{
    int committed = 0;
    // The third hook runs after a commit; the first two are left empty.
    PlayerPrefs::SetSaveHooks({{}, {}, [&] { ++committed; }});
    PlayerPrefs::SetInt("k", 5);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ValueOnDisk(), 5);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 1);
    // The hook refers to a local of this test, so it must be gone before the test returns.
    PlayerPrefs::SetSaveHooks({});
}

TEST_F(SaveWriterTest, NothingToBeginWithoutAFolderOrWhereThisProcessMayNotWrite)
{
    bool resultIfNone = false;
    PlayerPrefs::SetSaveHooks({[] { return false; }, "another copy owns the folder", {}});
    EXPECT_FALSE(PlayerPrefs::BeginSave(resultIfNone).has_value());
    // With no job to write, resultIfNone is what a save should answer: false where writing is
    // refused, and true further down for a store in memory, which has nothing to write. Each check
    // starts from the opposite value, so an untouched flag would show.
    EXPECT_FALSE(resultIfNone);
    EXPECT_TRUE(log.ContainsPart("another copy owns the folder"));
    PlayerPrefs::SetSaveHooks({});
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::BeginSave(resultIfNone).has_value());
    EXPECT_TRUE(resultIfNone);
}

TEST_F(SaveWriterTest, BackgroundSavesWriteWhatWaitsBeforeTheyStop)
{
    {
        // Leaving the inner scope runs the destructor, which has to write the posted job before
        // the worker ends. There is no WaitUntilIdle here on purpose of that check.
        BackgroundSaves background;
        background.Post(Job(7));
    }
    EXPECT_EQ(ValueOnDisk(), 7);
}

TEST_F(SaveWriterTest, BackgroundSavesReportEachOutcomeToTheMainThread)
{
    BackgroundSaves background;
    FileOps::SetFaultHook([](FileOps::Call call, const std::filesystem::path&) {
        return call == FileOps::Call::Rename ? EACCES : 0;
    });
    background.Post(Job(1));
    // The worker must be done with the first job before the fault is lifted, or that job might be
    // written after all.
    background.WaitUntilIdle();
    FileOps::SetFaultHook({});
    background.Post(Job(2));
    background.WaitUntilIdle();
    const auto finished = background.TakeFinished();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_FALSE(finished[0].outcome.commit.saved);
    EXPECT_NE(finished[0].outcome.commit.error.find("rename"), std::string::npos)
        << "the worker's own last error: " << finished[0].outcome.commit.error;
    EXPECT_TRUE(finished[1].outcome.commit.saved);
    EXPECT_EQ(finished[1].folder, folder);
    // Taking the outcomes empties the list, so each is handed over once.
    EXPECT_TRUE(background.TakeFinished().empty());
    EXPECT_EQ(ValueOnDisk(), 2);
}

TEST(FileOpsLastError, EachThreadKeepsItsOwn)
{
    EXPECT_FALSE(FileOps::Read("/no/such/folder/here"));
    const std::string mine = FileOps::LastError();
    // This call fails on the other thread and leaves its error there. Joining first makes sure it
    // has happened before this thread's error is read again.
    std::thread([] { FileOps::Remove("/proc/version"); }).join();
    EXPECT_EQ(FileOps::LastError(), mine);
    EXPECT_EQ(FileOps::LastErrno(), ENOENT);
}

TEST(LogFromThreads, EveryLineIsCounted)
{
    testing_support::LogCapture capture;
    // The log's count runs on across tests, so the check uses the difference: 4 threads of 2000
    // lines make 8000.
    const auto before = engine::Log::Count(engine::LogLevel::Warning);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i)
                engine::LogWarning("from a thread");
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) - before, 8000u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 8000);
}

}  // namespace
