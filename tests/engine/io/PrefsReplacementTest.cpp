// A save brought from another device replaces the store: written like any save, then nothing of the running
// game reaches the disk again (its managers hold the old progress), and a copy that may not write refuses.
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsText.h"
#include "engine/io/SaveWriter.h"
#include "PrefsFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using engine::PlayerPrefs;
using engine::PrefsValues;

constexpr const char* REASON = "a save was imported";

// It differs from the fixture's store in two ways: "Gold" has another value and
// "Factory_1_HenRoost_2" is absent. A replacement that merged keys instead of swapping the whole
// store would leave that key behind.
PrefsValues Imported()
{
    PrefsValues values;
    values.ints["TutorialID"] = 3;
    values.strings["Gold"] = "25000";
    return values;
}

class PrefsReplacementTest : public prefs_test::PrefsFolderTest {
protected:
    // Reads a save back through the parser instead of the store, so a check sees what is on disk
    // and not what is in memory. A file that can't be read or parsed records a test failure and
    // yields empty values.
    static PrefsValues FileValues(const std::filesystem::path& file)
    {
        std::string reason;
        std::vector<std::string> leftOut;
        const auto bytes = Bytes(file);
        const auto values = bytes ? engine::PrefsText::Parse(*bytes, reason, leftOut) : std::nullopt;
        EXPECT_TRUE(values) << reason;
        return values.value_or(PrefsValues{});
    }

    // Each test starts from a store already on disk with "Gold" at "7", so a refused or failed
    // replacement has old content to be compared with. The check is an EXPECT because gtest's
    // fatal assertions can't be used in a constructor.
    PrefsReplacementTest()
    {
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetString("Gold", "7");
        PlayerPrefs::SetInt("Factory_1_HenRoost_2", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    // The hooks belong to PlayerPrefs and not to the test object. Left set, a mayWrite that
    // refuses would carry over into the next test of the process.
    ~PrefsReplacementTest() override { PlayerPrefs::SetSaveHooks({}); }
};

TEST_F(PrefsReplacementTest, TheReplacementIsTheSaveAndNothingLaterIsWritten)
{
    std::string error;
    ASSERT_TRUE(PlayerPrefs::SaveReplacement(Imported(), REASON, error)) << error;
    const PrefsValues onDisk = FileValues(File());
    EXPECT_EQ(onDisk.strings, Imported().strings);
    EXPECT_EQ(onDisk.ints, Imported().ints) << "the old store's keys are gone";
    EXPECT_TRUE(PlayerPrefs::Retired());
    EXPECT_EQ(PlayerPrefs::WriteRefusal(), REASON);

    // The running game's managers write their old progress back into memory, and ask for saves.
    PlayerPrefs::SetString("Gold", "7");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    // Memory holds "7" again by now, so "25000" can only come from the file the replacement wrote.
    EXPECT_EQ(FileValues(File()).strings.at("Gold"), "25000");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one warning however often it is asked";
    EXPECT_TRUE(log.Contains(std::string("PlayerPrefs did not save: ") + REASON));
    std::string second;
    EXPECT_FALSE(PlayerPrefs::SaveReplacement(Imported(), REASON, second)) << "one replacement a run";
    // The refusal hands back the reason given with the first replacement.
    EXPECT_EQ(second, REASON);

    PlayerPrefs::Open(folder);   // the next start
    // Opening the folder again lifts the retirement and loads the file, which drops the "7" set in
    // memory above.
    EXPECT_FALSE(PlayerPrefs::Retired());
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "25000");
    EXPECT_FALSE(PlayerPrefs::HasKey("Factory_1_HenRoost_2"));
}

TEST_F(PrefsReplacementTest, AnOlderSaveStillWaitingIsSupersededByIt)
{
    PlayerPrefs::SetString("Gold", "8");
    bool resultIfNone = true;
    const auto older = PlayerPrefs::BeginSave(resultIfNone);   // a background save of the old progress, not yet written
    ASSERT_TRUE(older);
    std::string error;
    ASSERT_TRUE(PlayerPrefs::SaveReplacement(Imported(), REASON, error)) << error;
    // The job was begun before the replacement, so its commit finds newer content in place and
    // gives way. Writing it would put "8" over the imported "25000".
    EXPECT_TRUE(engine::CommitSaveJob(*older).superseded);
    EXPECT_EQ(FileValues(File()).strings.at("Gold"), "25000");
}

TEST_F(PrefsReplacementTest, AFailedWriteKeepsTheStoreAsItWasAndSaving)
{
    // The hook's return value is the errno the call is to fail with; 0 lets the call through.
    engine::FileOps::SetFaultHook([](engine::FileOps::Call call, const std::filesystem::path&) {
        return call == engine::FileOps::Call::Write ? ENOSPC : 0;
    });
    std::string error;
    EXPECT_FALSE(PlayerPrefs::SaveReplacement(Imported(), REASON, error));
    EXPECT_NE(error.find("No space"), std::string::npos) << error;
    // Cleared before the last check, since that Save has to reach the disk.
    engine::FileOps::SetFaultHook({});
    EXPECT_FALSE(PlayerPrefs::Retired());
    // Memory has to keep the old values too: had the import gone in before the write failed, the
    // Save at the end would put it on disk after all.
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "7");
    EXPECT_TRUE(PlayerPrefs::HasKey("Factory_1_HenRoost_2"));
    EXPECT_EQ(FileValues(File()).strings.at("Gold"), "7");
    EXPECT_TRUE(PlayerPrefs::Save()) << "the store goes on saving";
}

TEST_F(PrefsReplacementTest, ACopyThatMayNotWriteRefusesAndChangesNothing)
{
    PlayerPrefs::SaveHooks hooks;
    hooks.mayWrite = [] { return false; };
    hooks.readOnlyReason = "another tab owns the save";
    PlayerPrefs::SetSaveHooks(std::move(hooks));
    EXPECT_EQ(PlayerPrefs::WriteRefusal(), "another tab owns the save");
    std::string error;
    EXPECT_FALSE(PlayerPrefs::SaveReplacement(Imported(), REASON, error));
    EXPECT_EQ(error, "another tab owns the save");
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "7");
    EXPECT_FALSE(PlayerPrefs::Retired());
    EXPECT_EQ(FileValues(File()).strings.at("Gold"), "7");
}

TEST_F(PrefsReplacementTest, ASecondCopyOfTheGameOnTheFolderRefuses)
{
    PlayerPrefs::OpenInMemory();   // lets go of the folder, as the first copy keeps holding it:
    // Held until the test ends, so the Open below meets a taken folder and the checks after it run
    // against a store that may not write.
    engine::FolderLock firstCopy;
    std::string why;
    ASSERT_EQ(firstCopy.Take(folder, why), engine::FolderLock::Outcome::Taken) << why;
    PlayerPrefs::Open(folder);
    ASSERT_FALSE(PlayerPrefs::ReadOnlyReason().empty());
    EXPECT_EQ(PlayerPrefs::WriteRefusal(), PlayerPrefs::ReadOnlyReason());
    std::string error;
    EXPECT_FALSE(PlayerPrefs::SaveReplacement(Imported(), REASON, error));
    EXPECT_EQ(error, PlayerPrefs::ReadOnlyReason());
    EXPECT_EQ(FileValues(File()).strings.at("Gold"), "7");
}

TEST_F(PrefsReplacementTest, WithoutASaveFolderTheValuesReplaceMemory)
{
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("old", 1);
    std::string error;
    EXPECT_TRUE(PlayerPrefs::SaveReplacement(Imported(), REASON, error)) << error;
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialID"), 3);
    // The store retires here as well, although no file was written.
    EXPECT_TRUE(PlayerPrefs::Retired());
}

}  // namespace
