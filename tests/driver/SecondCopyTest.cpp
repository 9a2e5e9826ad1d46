/*
 * Checks what happens when the game starts on a save folder that is already in use. The test takes
 * the folder lock in its own process, runs the game on the folder and compares the files before
 * and after; then it releases the lock and runs the same command again, which must now save. The
 * order matters: the snapshots are taken with the lock held, and the second run relies on the
 * first having left the save as it was.
 */
#include "DriverTest.h"

#include "engine/io/FolderLock.h"
#include "game/GameSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

constexpr const char* SAVE = R"({"int": {"TutorialID": 3}, "string": {"Gold": "1000000"}})";
constexpr const char* TIP_TEXT = "Win_TolvMsgTipWindow/Root/imgBG/txtTitle";

// Reads in binary so that the comparison is byte for byte; a file that cannot be opened gives an
// empty string.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A sorted set, because directory iteration has no fixed order.
std::set<std::string> Names(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// This test process holds the save folder, as a copy of the game started first would.
TEST(SecondCopy, PlaysTheSavedProgressTellsThePlayerAndWritesNothing)
{
    TempFolder save("second-copy");
    std::ofstream(save.Path() / "prefs.json") << SAVE;
    // Losing focus and quitting are both moments when the game normally saves, so the run has two
    // chances to write.
    std::ofstream(save.Path() / "play.txt") << "wait 2\nfocus lost\nwait 1\nquit\n";
    engine::FolderLock firstCopy;
    std::string why;
    ASSERT_EQ(firstCopy.Take(save.Path(), why), engine::FolderLock::Outcome::Taken) << why;
    // Taken after the lock, so that a file made by taking it counts as already there.
    const auto before = Names(save.Path());
    const std::string lockBefore = Bytes(save.Path() / engine::FolderLock::FILE_NAME);

    const std::string args = "--headless --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() +
                             " --state " + save.Quoted("s.json");
    const auto r = RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    EXPECT_EQ(state["gold"], 1000000) << "the second copy plays the saved progress";
    EXPECT_EQ(state["tutorial"], 3);
    EXPECT_EQ(state["windows"], (nlohmann::json{"MainWindow", "TolvMsgTipWindow"}));
    EXPECT_EQ(state["texts"][TIP_TEXT], game::GameSession::SAVES_OFF_NOTICE);
    // The process named must be the holder of the lock, which is this test, not the game just
    // started.
    const std::string holder = "another copy of the game (process " + std::to_string(::getpid()) +
                               ") is using the save folder " + save.Path().string();
    EXPECT_NE(r.output.find("PlayerPrefs did not save: " + holder), std::string::npos) << r.output;
    EXPECT_EQ(Bytes(save.Path() / "prefs.json"), SAVE);
    EXPECT_EQ(Bytes(save.Path() / engine::FolderLock::FILE_NAME), lockBefore);
    auto after = Names(save.Path());
    // The state was requested on the command line and is no save; any other new name, such as a
    // backup, fails the comparison.
    after.erase("s.json");
    EXPECT_EQ(after, before);

    // Once the first copy has ended, the next start owns the folder and saves.
    firstCopy.Release();
    const auto next = RunGame(args);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const auto nextState = ReadJson(save.Path() / "s.json");
    EXPECT_EQ(nextState["windows"], (nlohmann::json{"MainWindow"}));
    EXPECT_EQ(next.output.find("did not save"), std::string::npos) << next.output;
    // Any save rewrites the file, so different bytes show that this run did write.
    EXPECT_NE(Bytes(save.Path() / "prefs.json"), SAVE);
    EXPECT_TRUE(std::filesystem::exists(save.Path() / "prefs.json.bak")) << "two saves: focus loss, then quit";
}

}  // namespace
