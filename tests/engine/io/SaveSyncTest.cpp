/*
 * Checks when a save counts as durable and how PlayerPrefs reports saves to its hooks. SaveSync is
 * driven without files: Committed records a save and begins a copy unless one is running, Finished
 * ends that copy and begins another if saves came in meanwhile, and DurableSaves tells how many
 * saves the finished copies have carried. The PlayerPrefs tests then use a real folder to see when
 * the commit hook runs and what a store barred from writing does.
 */
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SaveSync.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using engine::SaveSync;

// A sync whose copies the test finishes by hand, as a browser's IndexedDB calls back later.
struct ManualCopies {
    int begun = 0;
    // The callback holds this, so a ManualCopies must stay where it was made; a copy of it would
    // still count in the old object.
    SaveSync sync{[this] { ++begun; }};
};

TEST(SaveSync, ASaveCountsOnlyOnceItsCopyHasFinished)
{
    ManualCopies c;
    c.sync.Committed();
    EXPECT_EQ(c.begun, 1);
    EXPECT_TRUE(c.sync.Copying());
    EXPECT_EQ(c.sync.DurableSaves(), 0);
    c.sync.Finished(true);
    EXPECT_FALSE(c.sync.Copying());
    EXPECT_EQ(c.sync.DurableSaves(), 1);
}

TEST(SaveSync, SavesDuringACopyAreCarriedByOneMoreCopy)
{
    ManualCopies c;
    c.sync.Committed();
    c.sync.Committed();
    c.sync.Committed();
    EXPECT_EQ(c.begun, 1) << "one copy at a time";
    // The finished copy carries save 1, the count when it began. The next one begins with the
    // count at 3, so DurableSaves goes from 1 straight to 3.
    c.sync.Finished(true);
    EXPECT_EQ(c.sync.DurableSaves(), 1) << "the first copy began before the second and third saves";
    EXPECT_EQ(c.begun, 2);
    c.sync.Finished(true);
    EXPECT_EQ(c.sync.DurableSaves(), 3);
    EXPECT_EQ(c.begun, 2) << "nothing is left to copy";
}

TEST(SaveSync, AFailedCopyIsLoggedAndTheNextSaveTriesAgain)
{
    testing_support::LogCapture log;
    ManualCopies c;
    c.sync.Committed();
    c.sync.Finished(false, "QuotaExceededError");
    EXPECT_EQ(c.sync.DurableSaves(), 0);
    EXPECT_EQ(c.sync.FailedCopies(), 1);
    EXPECT_EQ(c.sync.LastError(), "QuotaExceededError");
    EXPECT_EQ(c.begun, 1) << "a failure alone does not start another copy";
    EXPECT_TRUE(log.ContainsPart("The save could not be made durable (QuotaExceededError)"));

    c.sync.Committed();
    EXPECT_EQ(c.begun, 2);
    c.sync.Finished(true);
    EXPECT_EQ(c.sync.DurableSaves(), 2) << "the retry carries the save whose copy failed";
}

TEST(SaveSync, ASaveDuringAFailingCopyIsRetriedAtOnce)
{
    ManualCopies c;
    c.sync.Committed();
    c.sync.Committed();
    // Unlike the failure above, a save is waiting here, so the next copy begins without a further
    // Committed.
    c.sync.Finished(false, "AbortError");
    EXPECT_EQ(c.begun, 2);
    c.sync.Finished(true);
    EXPECT_EQ(c.sync.DurableSaves(), 2);
}

TEST(SaveSync, AStrayFinishWithoutACopyChangesNothing)
{
    ManualCopies c;
    c.sync.Finished(true);
    EXPECT_EQ(c.sync.DurableSaves(), 0);
    EXPECT_EQ(c.sync.FailedCopies(), 0);
}

class PlayerPrefsSaveHooks : public prefs_test::PrefsFolderTest {
protected:
    // The hooks are static and refer to locals of the test, so they must not stay set after it.
    ~PlayerPrefsSaveHooks() override { PlayerPrefs::SetSaveHooks({}); }
};

TEST_F(PlayerPrefsSaveHooks, CommittedRunsAfterEachCompletedSaveOnly)
{
    std::vector<bool> fileThere;
    // The three members are the question whether the store may write, the reason given when it may
    // not, and the call after a completed save. With the first left empty the store writes.
    PlayerPrefs::SetSaveHooks({{}, {}, [&] { fileThere.push_back(std::filesystem::exists(File())); }});
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(fileThere, (std::vector<bool>{true, true})) << "the hook runs once the file is in place";

    engine::FileOps::SetFaultHook([](engine::FileOps::Call call, const std::filesystem::path&) {
        return call == engine::FileOps::Call::Rename ? EIO : 0;
    });
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(fileThere.size(), 2u) << "a failed save is no commit";
}

TEST_F(PlayerPrefsSaveHooks, AStoreThatMayNotWriteLeavesTheFolderAloneAndWarnsOnce)
{
    Write(File(), R"({"int":{"kept":7},"float":{},"string":{}})");
    int commits = 0;
    PlayerPrefs::SetSaveHooks({[] { return false; }, "another tab owns the save", [&] { ++commits; }});
    log.Clear();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7) << "a read-only store still reads the save";
    PlayerPrefs::SetInt("kept", 8);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Bytes(File()), R"({"int":{"kept":7},"float":{},"string":{}})");
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(PlayerPrefs::SaveCount(), 0);
    int warnings = 0;
    // The comparison adds 1 for each matching line; two refused saves must give one.
    for (const auto& line : log.Lines())
        warnings += line.text == "PlayerPrefs did not save: another tab owns the save";
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 8) << "memory keeps the progress";
}

}  // namespace
