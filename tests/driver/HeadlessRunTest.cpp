/*
 * Runs the built game as a process of its own and checks what it leaves behind: the exit code, the
 * printed log, the state JSON and the screenshots. Each test has a temporary folder for its saves,
 * so no progress passes from one test to another. Where a test compares two screen shapes in one
 * folder, it removes prefs.json between the runs so that both start afresh. The windowed runs set
 * SDL_VIDEODRIVER only around the call, for the child process to inherit.
 */
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

TEST(HeadlessRun, PrintsTheStartUpBannersAndASummary)
{
    TempFolder save("banners");
    const auto r = RunGame("--headless --seconds 1 --save-dir " + save.Quoted());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(" Launch Awake Begin......\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" TolvFrameWork Version:0.2.7\n"), std::string::npos) << r.output;
    // One game second is 60 headless frames, whatever the real time taken.
    EXPECT_NE(r.output.find("60 frames"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(save.Path() / "prefs.json"));
}

TEST(HeadlessRun, WritesTheStateFile)
{
    TempFolder save("state");
    const auto r = RunGame("--headless --seconds 2 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json"));
    // An assertion rather than an expectation, because after a failed run there may be no state
    // file to look into.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["frame"], 120);
    // 1/60 has no exact binary form, so 120 steps of it need not add up to exactly 2; the frame
    // count above is the exact check.
    EXPECT_NEAR(state["time"].get<double>(), 2.0, 1e-4);
    EXPECT_TRUE(state["startupMs"].is_number());
    EXPECT_EQ(state["log"]["errors"], 0) << r.output;
}

// Ten seconds of untouched play must leave gold, locks and levels as a first start has them, while
// the income figure is already above zero.
TEST(HeadlessRun, AFreshSaveStartsWithTheFirstRoostAndArmOnly)
{
    TempFolder save("fresh");
    const auto r = RunGame("--headless --seconds 10 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    EXPECT_EQ(state["gold"], 0);
    ASSERT_EQ(state["factories"].size(), 1u);
    const auto& factory = state["factories"][0];
    int unlocked = 0;
    for (const auto& m : factory["machines"]) {
        // True for two machines only. The first machine of another type also has id 1 and must be
        // locked, so the type is part of the test.
        const bool first = m["id"] == 1 && (m["type"] == "HenRoost" || m["type"] == "CollectArm");
        EXPECT_EQ(m["unlocked"].get<bool>(), first) << m.dump();
        unlocked += m["unlocked"].get<bool>();
    }
    // The loop would also pass if the roost or the arm were absent from the list; the count
    // requires both.
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(factory["upgrades"].size(), 27u);   // 3 factory-wide, 2 per processing machine, 3 per product line
    for (const auto& u : factory["upgrades"])
        EXPECT_EQ(u["level"], 0) << u.dump();
    EXPECT_NEAR(factory["perSecondIncome"].get<double>(), 10.0 / 3.0, 1e-3);
    ASSERT_EQ(state["events"].size(), 1u);
    EXPECT_EQ(state["events"][0]["name"], "MachineArmUnlock");
}

TEST(HeadlessRun, TheStateShowsWhatMovesAndTheLogNamesWhatCameIntoView)
{
    TempFolder save("motion");
    const auto r = RunGame("--headless --seconds 12 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    ASSERT_TRUE(state["animators"].is_array());
    int chickens = 0;
    for (const auto& a : state["animators"]) {
        EXPECT_TRUE(a["path"].is_string() && a["state"].is_string()) << a.dump();
        const double t = a["normalizedTime"].get<double>();
        // Both ends are allowed, so an animation standing exactly at its end passes.
        EXPECT_TRUE(t >= 0.0 && t <= 1.0) << a.dump();
        const std::string path = a["path"];
        chickens += path.ends_with("/animal");
    }
    // An empty animator list would pass the loop above unnoticed, so at least one chicken must
    // have been seen.
    EXPECT_GT(chickens, 0) << state["animators"].dump();
    EXPECT_TRUE(state["particles"]["playing"].is_number_integer());
    EXPECT_TRUE(state["particles"]["alive"].is_number_integer());
    EXPECT_TRUE(state["particles"]["effects"].is_array());
    // The first roost and arm are on screen from the start: each view writes its name when it comes into view.
    EXPECT_NE(r.output.find("\nHenroost_1\n"), std::string::npos) << r.output;
    // The line breaks on both sides make it a whole line, so that Arm_1 is not found inside Arm_10
    // or a longer message.
    EXPECT_NE(r.output.find("\nArm_1\n"), std::string::npos) << r.output;
    EXPECT_EQ(state["log"]["warnings"], 0) << r.output;
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::filesystem::path& png)
{
    std::ifstream in(png, std::ios::binary);
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk name,
    // then 4 each for width and height. Zeroed first, so a missing file gives 0 by 0, which
    // matches no expected size.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 2, 208 give 2 * 256 + 208 =
    // 720.
    const auto be = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {be(16), be(20)};
}

int BuyButtonsOnScreen(const nlohmann::json& state)
{
    int shown = 0;
    // A button can be listed with a null rect; only those that have a rectangle are counted.
    for (const auto& b : state["onScreen"]["buyButtons"])
        shown += !b["rect"].is_null();
    return shown;
}

TEST(HeadlessRun, ASizeGivesTheScreenItsShapeAndALandscapeScreenShowsMoreToTheSides)
{
    TempFolder save("shapes");
    const std::string common =
        " --headless --seconds 2 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json");
    auto r = RunGame(common);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Counted now, since the second run writes its state over the same s.json.
    const int portrait = BuyButtonsOnScreen(ReadJson(save.Path() / "s.json"));
    // Without this the second run would continue the first one's save, and the two counts could
    // differ by more than the screen's shape.
    std::filesystem::remove(save.Path() / "prefs.json");
    r = RunGame(common + " --size 1280x720 --safe-area 0,47,21,47 --screenshot " + save.Quoted("wide.png"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto wide = ReadJson(save.Path() / "s.json");
    EXPECT_GT(BuyButtonsOnScreen(wide), portrait) << wide["onScreen"].dump();
    EXPECT_EQ(wide["log"]["errors"], 0) << r.output;
    // Read from the image itself, so this checks what was drawn and not only what the state
    // reports.
    EXPECT_EQ(PngSize(save.Path() / "wide.png"), (std::pair{1280, 720}));
}

TEST(HeadlessRun, BadCommandLinesAndMissingAssetsExitWithCodeTwo)
{
    TempFolder save("bad");
    struct Case { std::string args; const char* says; };
    // The cases fail in different ways: abc is no number, 1e300 is one but lies out of range, and
    // the shell turns '' into an empty argument that still counts as given. The last command line
    // is well formed and fails only when the assets are looked for.
    const Case cases[] = {
        {"--headless --seconds abc", "--seconds"},
        {"--headless --seconds 1e300", "--seconds needs a number of seconds from 0 to 86400"},
        {"--headless --seconds 1 --state ''", "--state needs a path"},
        {"--headless --bogus", "unknown option"},
        {"--headless --size 390by844", "--size"},
        {"--headless --seconds 1 --assets " + save.Quoted("nowhere"), "Assets folder not found"},
    };
    for (const Case& c : cases) {
        const auto r = RunGame(c.args + " --save-dir " + save.Quoted());
        // Code 2 means the game never got to play; a run that played but could not write its
        // output ends with 1.
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace

namespace {

// The game in a real window (SDL's offscreen video driver: a GL context with no display) reports what the
// player's frames cost and when the first picture came, beside the usual state.
TEST(WindowedRun, TheStateTellsTheFramesAndTheFirstPicture)
{
    TempFolder save("windowed");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // There is no --headless here, so the game opens its window through the driver named in the
    // environment. The variable is dropped right after the run, before an assertion can leave the
    // test with it still set.
    const auto r = RunGame("--seconds 1 --save-dir " + save.Quoted() + " --state " + save.Quoted("s.json"));
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(save.Path() / "s.json");
    // operator[] on a const json needs the key to exist, so its presence is asserted before the
    // next line reads it.
    ASSERT_TRUE(state.contains("window")) << state.dump();
    const auto& window = state["window"];
    EXPECT_GT(window["frames"].get<int>(), 0);
    EXPECT_GT(window["frameMsMedian"].get<double>(), 0.0);
    EXPECT_GE(window["frameMsP95"].get<double>(), window["frameMsMedian"].get<double>());
    // The first picture comes after the start-up's first frame, which runs before it is drawn.
    EXPECT_GT(window["firstPictureMs"].get<double>(), state["firstFrameMs"].get<double>());
    // Only a lower bound, a little under the second asked for: a windowed run is not held to an
    // exact frame count as the headless ones are.
    EXPECT_GT(state["time"].get<double>(), 0.9);
}

// An output the player asked for that cannot be written whole is a failed run, said in the log, never a
// success with the file cut off (stb's writer reported a screenshot to a full device as written).
TEST(HeadlessRun, AScreenshotOrStateThatCannotBeWrittenFailsTheRun)
{
    TempFolder save("outputs");
    // This first run also finds out whether the machine can draw at all; if it cannot, the whole
    // test is skipped, the state file cases included.
    const auto shot = RunGame("--headless --seconds 0.1 --save-dir " + save.Quoted() + " --screenshot " +
                              save.Quoted("shot.png"));
    if (shot.output.find("Nothing can be drawn") != std::string::npos)
        GTEST_SKIP() << "No OpenGL context here for screenshots: " << shot.output;
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    std::ifstream png(save.Path() / "shot.png", std::ios::binary);
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    // The fixed eight bytes that open every PNG file. None of them is zero, so the literal
    // compares in full.
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_GT(std::filesystem::file_size(save.Path() / "shot.png"), 1000u);

    struct Case { std::string args; std::string says; };
    // /dev/full opens normally and then refuses every write for lack of space, while the folder
    // "none" does not exist, so opening already fails. Both stages are tried for both kinds of
    // output, and the message must name the stage.
    const Case cases[] = {
        {"--screenshot /dev/full", "Could not write the screenshot /dev/full: write /dev/full: No space left"},
        {"--state /dev/full", "Could not write the state file /dev/full: write /dev/full: No space left"},
        {"--screenshot " + save.Quoted("none/shot.png"), "Could not write the screenshot " +
                                                             (save.Path() / "none/shot.png").string() + ": open"},
        {"--state " + save.Quoted("none/s.json"), "Could not write the state file " +
                                                      (save.Path() / "none/s.json").string() + ": open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = RunGame("--headless --seconds 0.1 --save-dir " + save.Quoted() + " " + c.args);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("[error] " + c.says), std::string::npos) << r.output;
    }
}

// A desktop window of a landscape shape (as large as the offscreen display allows, still landscape) lays the
// game out for itself: the factory shows further to the sides than on the portrait screen.
TEST(WindowedRun, ALandscapeWindowShowsMoreOfTheFactoryToTheSides)
{
    TempFolder save("landscape");
    // The two runs write to p.json and w.json, so both states are still there to compare at the
    // end.
    const auto portrait =
        RunGame("--headless --seconds 1 --save-dir " + save.Quoted() + " --state " + save.Quoted("p.json"));
    ASSERT_EQ(portrait.exitCode, 0) << portrait.output;
    // The windowed run must also begin from a first start, or it would go on from the portrait
    // run's save.
    std::filesystem::remove(save.Path() / "prefs.json");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto r =
        RunGame("--seconds 1 --size 1280x720 --save-dir " + save.Quoted() + " --state " + save.Quoted("w.json"));
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto wide = ReadJson(save.Path() / "w.json");
    EXPECT_GT(BuyButtonsOnScreen(wide), BuyButtonsOnScreen(ReadJson(save.Path() / "p.json")))
        << wide["onScreen"].dump();
    EXPECT_EQ(wide["log"]["errors"], 0) << r.output;
}

}  // namespace
