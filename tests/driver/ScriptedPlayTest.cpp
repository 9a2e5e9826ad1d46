/*
 * Starts the game as a separate process, plays it from a script or for a set time, and judges it
 * from outside by its exit code, its output and the JSON state it writes. A test puts play.txt,
 * and prefs.json when it needs a known start, into a temporary folder, runs the game to its end
 * there and then reads s.json. The bad-line cases ask for no state and go by exit code and output
 * alone. Upgrade and Entry return pointers into the parsed state, so the caller has to keep that
 * state alive in a variable of its own.
 */
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// game is started on it. An existing file is replaced, and a failure to open goes unreported here.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Searches the first factory only and returns the first upgrade of that type, whatever its id.
const nlohmann::json* Upgrade(const nlohmann::json& state, const char* type)
{
    for (const auto& u : state["factories"][0]["upgrades"])
        if (u["type"] == type)
            return &u;
    return nullptr;
}

// Gold comes from the save as a string and is far more than one level costs, so the click cannot
// fail for lack of money. The waits leave time for the window to open before the click and for its
// texts to refresh after it.
TEST(ScriptedPlay, BuysAnEggsLevelThroughTheUpgradeWindow)
{
    TempFolder save("buy");
    Write(save.Path() / "prefs.json", R"({"int":{},"float":{},"string":{"Gold":"1000000"}})");
    Write(save.Path() / "play.txt", "wait 0.5\n"
                                    "open EggCollectionWindow   # until the scene brings its hint button\n"
                                    "wait 0.5\n"
                                    "click Win_EggCollectionWindow/Root/BG/Upgrade/#1/btnUp\n"
                                    "wait 0.5\n");
    const auto r = RunGame("--headless --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() +
                           " --state " + save.Quoted("s.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    const nlohmann::json* eggs = Upgrade(state, "NumberOfEggs");
    // Stops here when the upgrade is missing, because the lines below dereference the pointer.
    ASSERT_NE(eggs, nullptr);
    EXPECT_EQ((*eggs)["level"], 1);
    EXPECT_EQ((*eggs)["text"], "3");
    EXPECT_NEAR(state["gold"].get<double>(), 1000000.0 - 158.0, 0.5);   // 158.24, rounded half to even
    const auto& texts = state["texts"];
    // The same value is checked in the factory data and on screen: at level 1 the arrow leads from
    // the current 3 to the 4 of the next level.
    EXPECT_EQ(texts["Win_EggCollectionWindow/Root/BG/Upgrade/#1/arrow/Text1"], "3");
    EXPECT_EQ(texts["Win_EggCollectionWindow/Root/BG/Upgrade/#1/arrow/Text2"], "4");
    EXPECT_EQ(texts["Win_EggCollectionWindow/Root/BG/Upgrade/#1/btnUp/Text"], "11.65K");
    // Braces around plain strings make a JSON array, so this compares the order of the windows as
    // well as their names.
    EXPECT_EQ(state["windows"], (nlohmann::json{"MainWindow", "EggCollectionWindow"}));
    EXPECT_EQ(state["log"]["errors"], 0) << r.output;
}

// Matches on type and id together, since one type stands in a list several times, as HenRoost 1
// and 2 do. Null means that the list has no such entry, which one check below expects.
const nlohmann::json* Entry(const nlohmann::json& list, const char* type, int id)
{
    for (const auto& e : list)
        if (e["type"] == type && e["id"] == id)
            return &e;
    return nullptr;
}

// The save is past the tutorial, where the player moves the camera. The second of waiting after
// the wheel gives the zoom time to arrive before the state is written at the end of the run.
TEST(ScriptedPlay, WheelNotchesZoomAndTheStateShowsTheCameraAndWhatIsOnScreen)
{
    TempFolder save("wheel");
    Write(save.Path() / "prefs.json", R"({"int":{"TutorialID":3},"float":{},"string":{}})");
    Write(save.Path() / "play.txt", "wait 0.5\nwheel 3   # three notches out\nwait 1\n");
    const auto r = RunGame("--headless --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() +
                           " --state " + save.Quoted("s.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    const auto& camera = state["camera"];
    EXPECT_FLOAT_EQ(camera["orthographicSize"].get<float>(), 15.0f);   // 12 and three steps
    EXPECT_EQ(camera["following"], false);
    ASSERT_EQ(camera["position"].size(), 3u);
    EXPECT_NEAR(camera["rotation"][1].get<double>(), 26.499, 1e-3);
    // A fresh factory shows its first roost and arm, and the next roost's buy button, all on screen.
    const auto& onScreen = state["onScreen"];
    // Only the first element spells out std::tuple; the loop takes the element type from it and
    // converts the other braces to that type, so it has to stay spelled out.
    for (const auto& [list, type, id] : {std::tuple{"machines", "HenRoost", 1}, {"machines", "CollectArm", 1},
                                         {"buyButtons", "HenRoost", 2}}) {
        const nlohmann::json* e = Entry(onScreen[list], type, id);
        ASSERT_NE(e, nullptr) << type << " " << id;
        const auto& rect = (*e)["rect"];
        // The indexing below relies on four elements, and a machine without a rectangle has null
        // here instead.
        ASSERT_EQ(rect.size(), 4u) << type << " " << id;
        EXPECT_GE(rect[0].get<double>(), 0.0);
        // Left edge plus width must stay within 750, so the whole width is on screen; the vertical
        // position is not checked.
        EXPECT_LE(rect[0].get<double>() + rect[2].get<double>(), 750.0);
        EXPECT_GT(rect[2].get<double>(), 10.0);
    }
    // A machine not bought has no rectangle, and a locked machine two steps away shows no buy button.
    EXPECT_TRUE((*Entry(onScreen["machines"], "HenRoost", 2))["rect"].is_null());
    // Here the entry itself must be absent, unlike the unbought machine above, which is listed
    // with a null rectangle.
    EXPECT_EQ(Entry(onScreen["buyButtons"], "HenRoost", 3), nullptr);
}

// A script the runner refuses, and the error it names; every bad line stops the run with exit code 2 before
// the game starts.
struct BadScript {
    const char* script;
    // Searched for as a substring of the output, so it may be just the beginning of the message.
    const char* error;
};
// GoogleTest finds this by argument-dependent lookup and prints the expected error for a failing
// case.
void PrintTo(const BadScript& bad, std::ostream* os) { *os << bad.error; }

class ScriptedPlayBadLine : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptedPlayBadLine, StopsTheRunBeforeTheFirstFrameNamingTheLine)
{
    TempFolder save("badscript");
    Write(save.Path() / "play.txt", GetParam().script);
    const auto r = RunGame("--headless --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().error), std::string::npos) << r.output;
    // The exit code alone would not show when the run stopped. This startup line must be missing
    // from the output, so a bad last line has to be found before the good lines ahead of it are
    // played.
    EXPECT_EQ(r.output.find("Launch Awake Begin"), std::string::npos) << "the game must not start";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedPlayBadLine,
    ::testing::Values(
        // Blank lines and comments count as lines.
        BadScript{"wait 1\n\n# fine so far\ntap 10\n", "line 4: tap takes X Y"},
        BadScript{"wheel 2\nwheel 1.5\n", "line 2: wheel takes a whole number of notches"},
        // Numbers beyond what an action can use.
        BadScript{"wait 0.5\ntap 1e83 1\n", "line 2: tap takes X Y"},   // finite as a double, infinite as a float
        BadScript{"wait 0.5\ntap 10 -inf\n", "line 2: tap takes X Y"},
        BadScript{"wait 0.5\ntap nan 10\n", "line 2: tap takes X Y"},
        BadScript{"wait 0.5\nwait 1e300\n", "line 2: wait takes a number of seconds (0 to 86400)"},
        BadScript{"wait 0.5\nwait 1e12\n", "line 2: wait takes a number of seconds (0 to 86400)"},
        BadScript{"wait 0.5\nwait 86400.5\n", "line 2: wait takes a number of seconds (0 to 86400)"},
        BadScript{"wait 0.5\ndrag 0 0 10 10 1e9\n", "line 2: drag takes X1 Y1 X2 Y2 SECONDS (0 to 86400)"},
        BadScript{"wait 0.5\npinch 100 100 1e39 10 1\n", "line 2: pinch takes X Y FROM TO SECONDS"},
        BadScript{"wait 0.5\npinch 100 100 10 20 1e6\n", "line 2: pinch takes X Y FROM TO SECONDS (0 to 86400)"},
        // Finite as floats, but the drag between them is not: the camera went to NaN for the session.
        BadScript{"wait 0.5\ndrag -3.4e38 667 3.4e38 667 0.5\n",
                  "line 2: drag takes X1 Y1 X2 Y2 SECONDS (0 to 86400), pixels from -1000000"},
        BadScript{"wait 0.5\ndrag 0 0 1000000.5 0 1\n",
                  "line 2: drag takes X1 Y1 X2 Y2 SECONDS (0 to 86400), pixels from -1000000"},
        BadScript{"wait 0.5\ntap -1000001 10\n", "line 2: tap takes X Y (pixels from -1000000 to 1000000)"},
        BadScript{"wait 0.5\npinch 100 100 10 2e6 1\n",
                  "line 2: pinch takes X Y FROM TO SECONDS (0 to 86400), pixels from -1000000"},
        BadScript{"wait 0.5\npinch 1e7 100 10 20 1\n",
                  "line 2: pinch takes X Y FROM TO SECONDS (0 to 86400), pixels from -1000000"}));

// The camera after `script`, played from a save past the tutorial (where the player moves the camera).
nlohmann::json CameraAfter(const TempFolder& save, const std::string& script)
{
    // Written anew on every call: the caller uses one folder for two runs, and the second must not
    // start from what the first one saved.
    Write(save.Path() / "prefs.json", R"({"int":{"TutorialID":3},"float":{},"string":{}})");
    Write(save.Path() / "play.txt", script);
    const auto r = RunGame("--headless --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() +
                           " --state " + save.Quoted("s.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    // Input at the edge of the range has to be accepted without a warning in the log.
    EXPECT_EQ(state["log"]["warnings"], 0) << r.output;
    return state["camera"];
}

// The coordinates are the largest the script accepts, one million either way. The first pinch
// closes to a distance of 0 and the second opens from 0, the values most likely to upset a zoom
// worked out from a ratio. The run without input gives the camera position to compare with.
TEST(ScriptedPlay, DragsAndPinchesAcrossTheWholeCoordinateRangeKeepTheCameraOnTheFactory)
{
    TempFolder save("farinput");
    const auto still = CameraAfter(save, "wait 2\n");
    const auto moved = CameraAfter(save, "wait 0.5\n"
                                         "drag -1000000 667 1000000 1000000 0.5\n"
                                         "pinch 375 667 1000000 0 0.5\n"
                                         "pinch -1000000 1000000 0 1000000 0.5\n"
                                         "wait 1\n");
    ASSERT_EQ(moved["position"].size(), 3u) << moved.dump();
    // A NaN is written as null: every coordinate must still be a number, and the drag must have moved it.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(moved["position"][i].is_number_float()) << moved.dump();
    EXPECT_NE(moved["position"], still["position"]) << moved.dump();
    const float size = moved["orthographicSize"].get<float>();
    // However far the pinches go, the zoom has to stay between 4 and 16.
    EXPECT_TRUE(size >= 4.0f && size <= 16.0f) << moved.dump();
}

// A run from a save, with or without a script, and the income it ends with: the factory's, the total with
// its fixed 10, and the main window's income text.
struct IncomeRun {
    // Serves as the test's name and the temporary folder's name, so it should be unique and hold
    // only letters and digits.
    const char* name;
    const char* prefs;
    const char* script;   // null: no script
    const char* seconds;
    double gold;
    double perSecondIncome;
    const char* speedText;
};
void PrintTo(const IncomeRun& run, std::ostream* os) { *os << run.name; }

class ScriptedPlayIncome : public ::testing::TestWithParam<IncomeRun> {};

TEST_P(ScriptedPlayIncome, TheIncomeTextShowsTheFactorysIncome)
{
    const IncomeRun& run = GetParam();
    TempFolder save(run.name);
    Write(save.Path() / "prefs.json", run.prefs);
    std::string args = std::string("--headless --seconds ") + run.seconds + " --save-dir " + save.Quoted() +
                       " --state " + save.Quoted("s.json");
    if (run.script) {
        Write(save.Path() / "play.txt", run.script);
        args += " --script " + save.Quoted("play.txt");
    }
    const auto r = RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    EXPECT_EQ(state["gold"], run.gold);
    // Thirds such as 20/3 have no exact binary form, hence the tolerance; the gold above is a
    // whole number and is compared exactly.
    EXPECT_NEAR(state["factories"][0]["perSecondIncome"].get<double>(), run.perSecondIncome, 1e-4);
    EXPECT_NEAR(state["totalPerSecondIncome"].get<double>(), 10.0 + run.perSecondIncome, 1e-4);
    // The text shows the factory's income without the fixed 10: 20/3 is about 6.67 and reads 7/s,
    // while the total would be about 16.67.
    EXPECT_EQ(state["texts"]["Win_MainWindow/Root/Collect/icon/speed"], run.speedText);
}

// In the first case the arms are the limit: 2 x 2/3 x 0.5 x 10 = 6.67. In the second, four arms
// catch 4/3, below the 5/3 chickens, which gives 13.33. If the saved frequency were ignored, the
// single chicken of the first case would be the limit and the income only 10.
INSTANTIATE_TEST_SUITE_P(
    Saves, ScriptedPlayIncome,
    ::testing::Values(
        // Buying a second arm refreshes the text: 2 eggs x min(1 chicken, 2/3 catches) x 0.5 x 10, up from 10/3.
        IncomeRun{"armincome", R"({"int": {"TutorialID": 3}, "float": {}, "string": {"Gold": "1000000"}})",
                  "wait 1\nclick Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock\nwait 0.5\n", "2",
                  1000000.0 - 250.0, 20.0 / 3.0, "7/s"},
        // The income at start counts the saved chicken frequency: 2 eggs x min(5/3 chickens, 4/3 catches) x 0.5 x 10.
        IncomeRun{"frequency", R"({"int": {"TutorialID": 3, "Factory_1_UpgradeLv_FrequencyOfChickens_1": 4,
            "Factory_1_CollectArm_2": 1, "Factory_1_CollectArm_3": 1, "Factory_1_CollectArm_4": 1}})",
                  nullptr, "0.1", 0.0, 40.0 / 3.0, "13/s"}),
    [](const ::testing::TestParamInfo<IncomeRun>& param) { return std::string(param.param.name); });

// The wait of 100 and the limit of 50 seconds would both carry the run far past frame 60, so the
// frame count shows that quit ended it. The folder starts without prefs.json, so the backup can
// only come from saves made during this run.
TEST(ScriptedPlay, FocusLossSavesAndQuitEndsTheRun)
{
    TempFolder save("focus");
    Write(save.Path() / "play.txt", "wait 1\nfocus lost\nfocus gained\nquit\nwait 100\n");
    const auto r = RunGame("--headless --seconds 50 --script " + save.Quoted("play.txt") + " --save-dir " +
                           save.Quoted() + " --state " + save.Quoted("s.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    EXPECT_EQ(state["frame"], 60);   // nothing runs after quit
    EXPECT_TRUE(std::filesystem::exists(save.Path() / "prefs.json.bak"));   // two saves: focus loss, then quit
}

TEST(HeadlessRun, TheMainWindowOpensAtStartWithItsTexts)
{
    TempFolder save("main");
    const auto r = RunGame("--headless --seconds 1 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    // One name in braces is still an array, so a second open window would fail this.
    EXPECT_EQ(state["windows"], (nlohmann::json{"MainWindow"}));
    EXPECT_EQ(state["tutorial"], 0);
    EXPECT_EQ(state["log"]["errors"], 0) << r.output;
    bool goldShown = false;
    // Accepts a "0" anywhere under the main window, not at one fixed path; rfind with position 0
    // tests whether the path starts with the prefix.
    for (const auto& [path, text] : state["texts"].items())
        goldShown |= path.rfind("Win_MainWindow/", 0) == 0 && text == "0";
    EXPECT_TRUE(goldShown) << state["texts"].dump();
}

}  // namespace
