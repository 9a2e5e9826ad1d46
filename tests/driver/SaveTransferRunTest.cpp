// Moving a save between devices, through --script and --state only: what one game exports, a fresh game
// imports after the player's yes, and its next start plays that very progress; a text that is no save changes
// nothing; a second copy of the game refuses; the settings' switches outlive the game even when it is killed.
#include "DriverTest.h"

#include "engine/io/FolderLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

// These paths are keys into the state's "texts" object. A text that is not there has no key, which
// is how a test can tell that the question was not asked.
constexpr const char* TIP = "Win_TolvMsgTipWindow/Root/imgBG/txtTitle";
constexpr const char* QUESTION = "Win_SettingsWindow/Root/Confirm/txtQuestion";
constexpr const char* OPEN_SETTINGS = "click Win_MainWindow/Root/btnSettings\nwait 0.5\n";
// The import button takes no file name: the tests put the text into the save folder as
// prefs-import.json beforehand. The yes is clicked straight after it, and the wait then gives the
// tip time to show.
constexpr const char* IMPORT_AND_SAY_YES =
    "click Win_SettingsWindow/Root/BG/btnImportFile\nclick Win_SettingsWindow/Root/Confirm/btnYes\nwait 0.5\n";

// Read in binary, since whole saves are compared byte for byte. A missing file gives an empty
// string.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the fixture afresh on each call, so it also serves as the untouched original to compare
// against. The 25000 gold and the first processing machine checked below come from this file.
std::string MidSave() { return Bytes(std::filesystem::path(YOLK_ASSETS_DIR) / "../bench/fixtures/mid/prefs.json"); }

// Plays `script` on the save folder and returns the state at the end (none when the script kills the game).
nlohmann::json Play(const TempFolder& save, const std::string& script)
{
    std::ofstream(save.Path() / "play.txt") << script;
    // A folder is often played twice. Without this, a run that wrote no state would be judged by
    // the state of the run before it.
    std::filesystem::remove(save.Path() / "s.json");
    const auto r = RunGame("--headless --seed 7 --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() +
                           " --state " + save.Quoted("s.json"));
    // The ending decides what is expected, so a killing script must close with exactly "kill\n";
    // anything after it and the run is taken for one that should exit with 0.
    const bool killed = script.ends_with("kill\n");
    // 128 + 9 = 137 is the usual code for a process ended by signal 9, SIGKILL.
    EXPECT_EQ(r.exitCode, killed ? 128 + 9 : 0) << r.output;
    return killed ? nlohmann::json() : ReadJson(save.Path() / "s.json");
}

bool Unlocked(const nlohmann::json& state, const std::string& type, int id)
{
    for (const auto& m : state["factories"][0]["machines"])
        if (m["type"] == type && m["id"] == id)
            return m["unlocked"].get<bool>();
    // ADD_FAILURE records the failure without returning, so it can stand in a function with a
    // result. A wrong type or id is thus reported as such and not just as a locked machine.
    ADD_FAILURE() << "no machine " << type << " " << id;
    return false;
}

// What a save carries from one start to the next: gold, the tutorial, and per factory its coin, its machines
// bought and its levels (not the eggs on their way, which start afresh).
nlohmann::json Progress(const nlohmann::json& state)
{
    // Two states are compared through this object as a whole, so a value the save should carry is
    // checked only once it is listed here.
    nlohmann::json progress = {{"gold", state["gold"]}, {"tutorial", state["tutorial"]},
                               {"income", state["totalPerSecondIncome"]}, {"factories", nlohmann::json::array()}};
    for (const auto& factory : state["factories"]) {
        nlohmann::json kept = {{"id", factory["id"]}, {"coin", factory["coin"]}};
        // The member starts as null and becomes an array with the first push_back; a factory
        // without machines has no such member at all. The three values form an inner array, and
        // the order of the machines counts in the comparison.
        for (const auto& m : factory["machines"])
            kept["machines"].push_back({m["type"], m["id"], m["unlocked"]});
        for (const auto& u : factory["upgrades"])
            kept["levels"].push_back({u["type"], u["id"], u["level"]});
        progress["factories"].push_back(kept);
    }
    return progress;
}

// Gives the first match in directory order, which is unspecified, so it suits a folder holding a
// single export. Nothing is returned when there is none.
std::optional<std::filesystem::path> TheExport(const std::filesystem::path& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("prefs-export-"))
            return entry.path();
    return std::nullopt;
}

TEST(SaveTransferRun, AnExportedSaveImportedIntoAFreshGameGivesTheSameProgress)
{
    TempFolder first("export");
    std::ofstream(first.Path() / "prefs.json") << MidSave();
    // Twenty seconds of play earn coin that only the export's save step puts into the store (no save ran yet).
    const auto exported = Play(first, std::string("wait 20\n") + OPEN_SETTINGS +
                                          "click Win_SettingsWindow/Root/BG/btnExport\nquit\n");
    const auto file = TheExport(first.Path());
    // Checked before the file is dereferenced below; the texts on screen are printed because they
    // tell what the game answered to the click.
    ASSERT_TRUE(file) << exported["texts"].dump();
    EXPECT_NE(exported["texts"][TIP].get<std::string>().find(file->filename().string()), std::string::npos);
    const std::string text = Bytes(*file);
    // Some coin must have been earned, or the search below would prove nothing about the play
    // since the start.
    ASSERT_GT(exported["factories"][0]["coin"].get<double>(), 0.0);
    // The save holds the coin as a string of digits. Going through long long gives "812", where
    // to_string of a double would give "812.000000".
    EXPECT_NE(text.find("\"Factory_FACTORY_COIN_KEY1\": \"" +
                        std::to_string(exported["factories"][0]["coin"].get<long long>()) + "\""),
              std::string::npos)
        << text;

    TempFolder second("import");
    // No prefs.json is written beside it, so the importing game is a fresh one and starts with no
    // gold.
    std::ofstream(second.Path() / "prefs-import.json") << text;
    const auto importing = Play(second, std::string("wait 1\n") + OPEN_SETTINGS + IMPORT_AND_SAY_YES + "quit\n");
    EXPECT_EQ(importing["gold"], 0) << "the running game keeps what it started with";
    // The tag "<size=24>" is 9 characters long, so finding the word at 9 means the message begins
    // with it.
    EXPECT_EQ(importing["texts"][TIP].get<std::string>().find("Imported."), 9u) << importing["texts"][TIP];
    // Compared after the game has quit and before it starts again: the quit must not write the
    // running game's own values over the import.
    EXPECT_EQ(Bytes(second.Path() / "prefs.json"), text) << "the save is the export, byte for byte";

    // The run is kept very short so that play has next to no time to change the coin before the
    // comparison.
    const auto next = Play(second, "wait 0.02\nquit\n");
    EXPECT_EQ(Progress(next), Progress(exported));
    EXPECT_EQ(next["log"]["warnings"], 0);
}

struct NoSaveCase {
    const char* name;
    std::string text;
    // The bare message; the test puts the size tags of the tip around it.
    const char* told;
};
void PrintTo(const NoSaveCase& c, std::ostream* os) { *os << c.name; }

class NoSaveImport : public ::testing::TestWithParam<NoSaveCase> {};

TEST_P(NoSaveImport, ChangesNothingAndSaysWhy)
{
    const NoSaveCase& c = GetParam();
    TempFolder save("no-save");
    std::ofstream(save.Path() / "prefs.json") << MidSave();
    std::ofstream(save.Path() / "prefs-import.json") << c.text;
    const auto state = Play(save, std::string("wait 1\n") + OPEN_SETTINGS +
                                      "click Win_SettingsWindow/Root/BG/btnImportFile\nwait 0.5\nquit\n");
    EXPECT_EQ(state["texts"][TIP], std::string("<size=24>") + c.told + "</size>");
    EXPECT_FALSE(state["texts"].contains(QUESTION)) << "no confirm step";
    // The second start reads the save from disk, so it shows that the refused text did not reach
    // prefs.json, which the first run's state could not.
    const auto again = Play(save, "wait 0.02\nquit\n");
    EXPECT_EQ(again["gold"], 25000);
    EXPECT_TRUE(Unlocked(again, "EggProcessing", 1)) << "the first processing machine stays";
}

// The first 120 characters of a real save break off inside the JSON. The other two are valid JSON
// and fail later: one is an object without any value of the game, the other is no object.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoSaveImport,
    ::testing::Values(NoSaveCase{"CutShort", MidSave().substr(0, 120), "This is no Yolkworks save: its text is cut short or is not JSON"},
                      NoSaveCase{"AnotherProgramsJson", R"({"name": "yolk", "dependencies": {"left-pad": "1.3.0"}})",
                                 "This is no Yolkworks save: it holds none of the game's values"},
                      NoSaveCase{"ABareList", "[1, 2, 3]", "This is no Yolkworks save: the top level is not an object"}));

TEST(SaveTransferRun, ASecondCopyOfTheGameRefusesToImport)
{
    TempFolder save("second-import");
    std::ofstream(save.Path() / "prefs.json") << MidSave();
    // A save that would be accepted, so the refusal has to come from the lock and not from the
    // text.
    std::ofstream(save.Path() / "prefs-import.json") << R"({"string": {"Gold": "999999"}})";
    engine::FolderLock firstCopy;
    std::string why;
    // Held until the test ends, so it covers the whole run and the check of the file after it.
    ASSERT_EQ(firstCopy.Take(save.Path(), why), engine::FolderLock::Outcome::Taken) << why;
    // Past the start's own notice that this copy saves nothing.
    const auto state = Play(save, std::string("wait 10\n") + OPEN_SETTINGS + IMPORT_AND_SAY_YES + "quit\n");
    // Position 0 means the tip starts with this text, tag included.
    EXPECT_EQ(state["texts"][TIP].get<std::string>().find("<size=24>Not imported: another copy of the game"), 0u)
        << state["texts"][TIP];
    EXPECT_EQ(Bytes(save.Path() / "prefs.json"), MidSave());
}

TEST(SaveTransferRun, TheSwitchesAreSavedSoonEnoughToOutliveAKill)
{
    TempFolder save("switches");
    std::ofstream(save.Path() / "prefs.json") << R"({"int": {"TutorialID": 3}})";
    // The 1.5 seconds after the last click are the time the game has to write the switches. The
    // kill then leaves it no orderly exit to save in, and Play checks that it really ended that
    // way.
    Play(save, std::string("wait 1\n") + OPEN_SETTINGS +
                   "click Win_SettingsWindow/Root/BG/Music/btnSwitch\nclick Win_SettingsWindow/Root/BG/Sound/btnSwitch\n"
                   "click Win_SettingsWindow/Root/BG/Vibration/btnSwitch\nwait 1.5\nkill\n");
    // A new process on the same folder knows only what reached the disk. Its settings window is
    // opened so that the labels are among the texts too.
    const auto next = Play(save, std::string("wait 1\n") + OPEN_SETTINGS + "quit\n");
    const auto& audio = next["audio"];
    EXPECT_EQ(audio["music"]["on"], false);
    EXPECT_EQ(audio["music"]["playing"], false);
    EXPECT_EQ(audio["sound"], false);
    EXPECT_EQ(audio["vibration"], false);
    EXPECT_EQ(audio["played"], nlohmann::json::object()) << "not even the clicks on the way";
    // The labels are checked besides the audio state, as the window could show something other
    // than what is in force.
    for (const char* row : {"Music", "Sound", "Vibration"})
        EXPECT_EQ(next["texts"][std::string("Win_SettingsWindow/Root/BG/") + row + "/btnSwitch/Text"], "Off") << row;
}

}  // namespace
