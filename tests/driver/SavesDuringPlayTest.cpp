// Saves during play, seen from outside the game. Killed without warning (a power cut, the out-of-memory
// killer, `kill -9`), it keeps what was played up to shortly before. The script's `kill` sends the game SIGKILL
// at an exact moment of game time: no save, crash hook or exit handler can run, exactly as when another process
// kills it, but the moment is the same in every run, however fast the headless frames go.
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

const char* const ARM_BUY = "Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock";
const char* const COLLECT = "Win_MainWindow/Root/Collect/btnCollect";
const char* const EGGS_LEVEL_BUY = "Win_EggCollectionWindow/Root/BG/Upgrade/#1/btnUp";
const char* const RICH_SAVE = R"({"int": {"TutorialID": 3}, "float": {}, "string": {"Gold": "1000000"}})";
const char* const PLAYED_SAVE = R"({"int": {"TutorialID": 3}, "float": {}, "string": {}})";

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

bool EndedBySigkill(const driver_test::RunResult& r)
{
    // The shell may run the game as its child and report the signal as 128 + 9.
    return (WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL) ||
           (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 128 + SIGKILL);
}

std::string ScriptArgs(const TempFolder& save, const std::string& script, const std::string& more = "")
{
    Write(save.Path() / "play.txt", script);
    return "--headless --seed 7 --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() + more;
}

// The game started again on the folder: the state of its first frames.
nlohmann::json Restart(const TempFolder& save)
{
    const auto r = RunGame("--headless --seconds 0.1 --seed 7 --save-dir " + save.Quoted() + " --state " +
                           save.Quoted("again.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReadJson(save.Path() / "again.json");
}

// The same play without the kill, quitting at the same moment: what the killed game held when it died.
nlohmann::json PlayedToTheEnd(const std::string& prefs, const std::string& script)
{
    TempFolder save("kill-reference");
    Write(save.Path() / "prefs.json", prefs);
    const auto r = RunGame(ScriptArgs(save, script + "quit\n", " --state " + save.Quoted("s.json")));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReadJson(save.Path() / "s.json");
}

// The entry's `member`, or null when the list has no such entry.
nlohmann::json Member(const nlohmann::json& list, const std::string& type, int id, const char* member)
{
    for (const auto& e : list)
        if (e["type"] == type && e["id"] == id)
            return e[member];
    return nullptr;
}

struct KillCase {
    const char* name;
    const char* prefs;
    std::string play;   // ends 3 s after the player's last action
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KilledGame : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledGame, KeepsWhatThePlayerDidThreeSecondsBefore)
{
    const KillCase& c = GetParam();
    TempFolder save("killed");
    Write(save.Path() / "prefs.json", c.prefs);
    const auto killed = RunGame(ScriptArgs(save, c.play + "kill\nwait 100\n"));
    ASSERT_TRUE(EndedBySigkill(killed)) << "status " << killed.status << "\n" << killed.output;
    EXPECT_EQ(killed.output.find("saved"), std::string::npos) << "no quit save ran: " << killed.output;

    const auto held = PlayedToTheEnd(c.prefs, c.play);
    const auto again = Restart(save);
    EXPECT_EQ(again["gold"], held["gold"]);
    const auto& factory = again["factories"][0];
    const auto& heldFactory = held["factories"][0];
    for (const auto& m : heldFactory["machines"])
        EXPECT_EQ(Member(factory["machines"], m["type"], m["id"], "unlocked"), m["unlocked"]) << m["type"] << " " << m["id"];
    for (const auto& u : heldFactory["upgrades"])
        EXPECT_EQ(Member(factory["upgrades"], u["type"], u["id"], "level"), u["level"]) << u["type"] << " " << u["id"];
}

INSTANTIATE_TEST_SUITE_P(
    ThreeSecondsAfter, KilledGame,
    ::testing::Values(KillCase{"APurchase", RICH_SAVE, std::string("wait 1\nclick ") + ARM_BUY + "\nwait 3\n"},
                      KillCase{"AnUpgradeLevel", RICH_SAVE,
                               std::string("wait 0.5\nopen EggCollectionWindow\nwait 0.5\nclick ") + EGGS_LEVEL_BUY +
                                   "\nwait 3\n"},
                      KillCase{"ACollection", PLAYED_SAVE, std::string("wait 20\nclick ") + COLLECT + "\nwait 3\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KilledGame, TheKillLosesWhatAQuitWouldHaveSaved)
{
    // The control: the kill really ends the game before its quit save, so the cases above are not saved by it.
    // A purchase in the first second of play waits for the end of that second to be saved.
    TempFolder save("killed-at-once");
    Write(save.Path() / "prefs.json", RICH_SAVE);
    const auto killed = RunGame(ScriptArgs(save, std::string("wait 0.3\nclick ") + ARM_BUY + "\nwait 0.1\nkill\n"));
    ASSERT_TRUE(EndedBySigkill(killed)) << killed.output;
    const auto again = Restart(save);
    EXPECT_EQ(again["gold"], 1000000.0) << "killed before the purchase's save";
    EXPECT_EQ(Member(again["factories"][0]["machines"], "CollectArm", 2, "unlocked"), false);
}

TEST(KilledGame, KillTakesNothing)
{
    TempFolder save("kill-bad-line");
    const auto r = RunGame(ScriptArgs(save, "wait 1\nkill now\n"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("line 2: kill takes nothing"), std::string::npos) << r.output;
}

std::string SavedCoin(const TempFolder& save)
{
    std::ifstream in(save.Path() / "prefs.json");
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    return prefs.is_discarded() ? "" : prefs["string"].value("Factory_FACTORY_COIN_KEY1", "");
}

double CoinAt(double seconds)
{
    TempFolder save("coin-reference");
    Write(save.Path() / "prefs.json", PLAYED_SAVE);
    const auto r = RunGame("--headless --seconds " + std::to_string(seconds) + " --seed 7 --save-dir " +
                           save.Quoted() + " --state " + save.Quoted("s.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReadJson(save.Path() / "s.json")["factories"][0]["coin"].get<double>();
}

TEST(KilledGame, KeepsTheCoinOfTheLastThirtySecondSave)
{
    TempFolder save("killed-coin");
    Write(save.Path() / "prefs.json", PLAYED_SAVE);
    const auto killed = RunGame(ScriptArgs(save, "wait 65\nkill\n"));
    ASSERT_TRUE(EndedBySigkill(killed)) << killed.output;
    const std::string saved = SavedCoin(save);
    ASSERT_FALSE(saved.empty()) << "no coin on disk";
    // Saved at 30 s and at 60 s of play; the five seconds since are lost.
    const double coin = std::stod(saved);
    EXPECT_GT(coin, 0.0);
    EXPECT_GE(coin, CoinAt(59.0));
    EXPECT_LE(coin, CoinAt(61.0));
    EXPECT_LT(coin, CoinAt(65.0));
}

}  // namespace

namespace {

TEST(SavesInAWindow, AreWrittenOffTheFrameAndTheQuitSaveWaitsForThem)
{
    TempFolder save("window-saves");
    Write(save.Path() / "prefs.json", PLAYED_SAVE);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto r = RunGame("--seconds 1.5 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json"));
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    ASSERT_TRUE(state.contains("window")) << state.dump();
    EXPECT_EQ(state["saves"]["offTheFrame"], true);
    EXPECT_EQ(state["saves"]["focusOrQuit"], 1);
    EXPECT_EQ(state["saves"]["toDisk"], 1) << "the quit's save is on disk when the state is written";
    std::ifstream in(save.Path() / "prefs.json");
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    EXPECT_TRUE(prefs["string"].contains("Factory_FACTORY_COIN_KEY1")) << prefs.dump();
}

}  // namespace
