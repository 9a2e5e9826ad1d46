// Record and replay, seen from outside the game: --record writes a replay file, --replay plays it from its own
// start in a folder of its own and checks the final state against the recorded one.
#include "DriverTest.h"

#include "engine/io/FolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

using driver_test::ReadJson;
using driver_test::RunGame;
using driver_test::TempFolder;

// Laid out like prefs.json, with one object per value type and gold as a string of digits. Other
// checks lean on this amount: the purchase session wants the gold below 1000000 - 250, and the
// save folder test looks for the text "Gold": "1000000". Change them together.
const char* const RICH_SAVE = R"({"int": {"TutorialID": 3}, "float": {}, "string": {"Gold": "1000000"}})";
// The tests that click this button look for its effect as CollectArm 2 being unlocked in the
// state, so the path and that machine id belong together.
const char* const ARM_BUY = "Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock";

// The unnamed stream closes at the end of the statement, so the text has left its buffer before a
// game is started on it. An existing file is replaced, which lets loops reuse one name.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A file that is missing gives an empty string and no failure of its own, so a caller that needs
// the file has to check. Binary mode keeps the line ends as they were written.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The newlines are dropped, and one at the very end adds no empty line: "a\nb\n" gives two
// entries.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value after `verb ` on the file's line starting with it; empty when there is none.
std::string Member(const std::string& replay, const std::string& verb)
{
    // The space belongs to the match, so a verb does not match a longer one that begins with it.
    // For "seed" and the line "seed 7" the value starts at 4 + 1 = 5 and is "7". The first
    // matching line wins, so for "screen" the header's line is found before any later screen
    // input.
    for (const std::string& line : Lines(replay))
        if (line.rfind(verb + " ", 0) == 0)
            return line.substr(verb.size() + 1);
    return {};
}

// The state has to stand on one line of the replay. Without a state line the parser gets an empty
// text and throws, which fails the test that asked.
nlohmann::json RecordedState(const std::string& replay) { return nlohmann::json::parse(Member(replay, "state")); }

// Records `script` played from `prefs` (none: a first start) into folder/run.replay, headless unless `more`
// asks for a window.
void Record(const TempFolder& folder, const std::string& prefs, const std::string& script, const std::string& more = "",
            bool headless = true)
{
    std::filesystem::create_directories(folder.Path() / "save");
    // With no prefs the folder exists but holds no prefs.json, and that is what makes the run a
    // first start.
    if (!prefs.empty())
        Write(folder.Path() / "save" / "prefs.json", prefs);
    Write(folder.Path() / "play.txt", script);
    // The seed is fixed, and the edited replay test looks for the line "seed 7" in the recording.
    // `more` is appended as it is, so it must begin with a space.
    const auto r = RunGame(std::string(headless ? "--headless " : "") + "--seed 7 --script " + folder.Quoted("play.txt") + " --save-dir " +
                           folder.Quoted("save") + " --record " + folder.Quoted("run.replay") + more);
    // A fatal assertion can only stand in a function returning void, and it leaves Record alone:
    // the calling test runs on after a failed recording.
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

// `more` replaces the default instead of adding to it: a caller with other options repeats
// --headless, and an empty string plays in a window. No seed, save folder or script is passed,
// because the game refuses them beside --replay.
driver_test::RunResult Replay(const TempFolder& folder, const std::string& file = "run.replay",
                              const std::string& more = " --headless")
{
    return RunGame("--replay " + folder.Quoted(file) + more);
}

struct RecordCase {
    const char* name;
    const char* prefs;
    std::string script;
    // A matching digest alone would also come from a script whose clicks all missed, since record
    // and replay would then agree on having done nothing. This check rules that out for each
    // session.
    std::function<void(const nlohmann::json& recorded)> shows;   // that the recording holds what was played
};

// GoogleTest finds this overload through the argument's type and prints the case by name in
// failures; without it the struct would be shown as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordThenReplay : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordThenReplay, GivesTheRecordedDigest)
{
    const RecordCase& c = GetParam();
    TempFolder folder(std::string("replay-") + c.name);
    Record(folder, c.prefs, c.script);
    const std::string replay = Read(folder.Path() / "run.replay");
    // A recording has its version on the second line, index 1, while the handwritten files further
    // down begin with it. at() throws when the file is shorter, so an empty recording fails here.
    ASSERT_EQ(Lines(replay).at(1), "replay 1");
    c.shows(RecordedState(replay));

    const auto r = Replay(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The expected message is built with the digest taken from the recording, so the game has to
    // report that very value and not just some success.
    EXPECT_NE(r.output.find("the final state matches the recording (digest " + Member(replay, "digest") + ")"),
              std::string::npos)
        << r.output;
}

// Looks in the first factory only. The result is a reference into `state`, so the state must live
// as long as the result is used; a temporary passed inside one expression is still alive there.
const nlohmann::json& Machine(const nlohmann::json& state, const char* type, int id)
{
    for (const auto& m : state["factories"][0]["machines"])
        if (m["type"] == type && m["id"] == id)
            return m;
    // A reference cannot be returned to a local, hence the static null. Indexing a const null by a
    // key throws, so a machine that does not exist fails the test instead of reading as locked.
    static const nlohmann::json none;
    return none;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordThenReplay,
    ::testing::Values(
        RecordCase{"FreshStart", "", "wait 8\nclick Win_MainWindow/Root/Collect/btnCollect\nwait 2\nquit\n",
                   [](const nlohmann::json& s) { EXPECT_EQ(s["tutorial"], 2); }},
        RecordCase{"PurchasesWindowsAndGestures", RICH_SAVE,
                   std::string("wait 0.5\nclick ") + ARM_BUY +
                       "\nwait 0.5\nclick Win_RateWindow/Root/BG/btnNo\nopen EggCollectionWindow\nwait 0.5\n"
                       "click Win_EggCollectionWindow/Root/BG/Upgrade/#1/btnUp\nwait 0.5\n"
                       "click Win_EggCollectionWindow/Root/BG/btnClose\ndrag 300 600 500 700 0.5\n"
                       "pinch 375 667 100 300 0.5\nwheel 2\nfocus lost\nwait 1\nfocus gained\nads grant\nwait 2\n",
                   [](const nlohmann::json& s) {
                       // The lookup is by type and id together, so an id shared with a machine of
                       // another type does not confuse it.
                       EXPECT_EQ(Machine(s, "CollectArm", 2)["unlocked"], true);
                       // Gold has to end below 999750, so more than 250 must be gone. The bound
                       // leaves room for whatever was earned or spent besides.
                       EXPECT_LT(s["gold"].get<double>(), 1000000.0 - 250.0);
                       EXPECT_EQ(s["ads"]["mode"], "grant");
                   }},
        // As a window hands them over: several moves between two frames (the recording keeps the last of a
        // run), presses and releases of fingers, a canceled touch, frames of other steps, a resized screen.
        RecordCase{"RawInputAndFrameSteps", RICH_SAVE,
                   "frames 30\nmouse move 100 100\nmouse move 200 300\nmouse move 300 600\nmouse down 0 300 600\n"
                   "frames 1 0.031\nmouse move 320 610\nmouse move 340 620\nframes 2 0.0072\nmouse move 420 660\n"
                   "mouse move 500 700\nmouse up 0 500 700\nframes 3\nscreen 390 844\nframes 20 0.02\n"
                   "touch down 7 100 200\ntouch down 9 300 200\nframes 1\ntouch move 7 80 200\n"
                   "touch move 9 330 200\ntouch move 7 60 200\nframes 1\ncancel\nframes 1\nmouse wheel -3\n"
                   "frames 40 0.016\n",
                   [](const nlohmann::json& s) {
                       // 11.300000190734863 is 11.3 stored as a float and widened to a double.
                       // Writing 11.3 here would differ from an unmoved camera too, and the check
                       // would pass without any drag having worked.
                       EXPECT_NE(s["camera"]["position"], nlohmann::json({-11.5, 11.300000190734863, -7.0}));
                   }}));

// A notched phone's layout puts the buttons elsewhere: the replay must lay the game out on the same screen,
// margins and pixel ratio included, or its taps land on other things.
TEST(RecordThenReplay, ANotchedScreenIsReplayedWithItsSafeArea)
{
    TempFolder folder("replay-notch");
    Record(folder, RICH_SAVE, std::string("wait 0.5\nclick ") + ARM_BUY + "\nwait 0.5\ntap 375 1250\nwait 1\n",
           " --size 780x1688 --safe-area 94,0,68,0");
    const std::string replay = Read(folder.Path() / "run.replay");
    // The values are the width and height of --size, the four margins in the order --safe-area
    // gave them, and the pixel ratio, which is 1 as no option set another.
    EXPECT_EQ(Member(replay, "screen"), "780 1688 94 0 68 0 1");
    const auto r = Replay(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(RecordThenReplay, TheRecordingKeepsTheLastOfARunOfMovesAndMergesFramesOfOneStep)
{
    TempFolder folder("replay-merge");
    // Each group tries one rule. The move to 5 6 comes after the press and so stays apart from the
    // one to 3 4. Two frames of 0.25 add up to "frames 2 0.25" but do not join the "frames 2"
    // before them, whose step differs. Touch moves merge per finger: finger 1 keeps 4 5, and
    // finger 2 has a line of its own.
    Record(folder, RICH_SAVE,
           "mouse move 1 2\nmouse move 3 4\nmouse down 0 3 4\nmouse move 5 6\nframes 2\nframes 1 0.25\n"
           "frames 1 0.25\ntouch move 1 2 3\ntouch move 1 4 5\ntouch move 2 6 7\nframes 1\n");
    const std::string replay = Read(folder.Path() / "run.replay");
    const auto lines = Lines(replay);
    const auto at = std::find(lines.begin(), lines.end(), "mouse move 3 4");
    ASSERT_NE(at, lines.end()) << replay;
    // Eight is the length of the expected list, and the file must have that many lines from the
    // match on. Change the number along with the list.
    const std::vector<std::string> recorded(at, at + 8);
    EXPECT_EQ(recorded, (std::vector<std::string>{"mouse move 3 4", "mouse down 0 3 4", "mouse move 5 6", "frames 2",
                                                  "frames 2 0.25", "touch move 1 4 5", "touch move 2 6 7",
                                                  "frames 1"}));
}

// A replay that cannot be what was played: one input moved, a frame missing, another seed. Each plays to
// its end, then names the first member of the state that differs, as a JSON pointer into the state.
TEST(RecordThenReplay, AnEditedReplayNamesTheFirstDifferingMemberAndExitsWithThree)
{
    TempFolder folder("replay-edited");
    Record(folder, RICH_SAVE, std::string("wait 0.5\nclick ") + ARM_BUY + "\nwait 1\nquit\n");
    const std::string replay = Read(folder.Path() / "run.replay");
    const nlohmann::json recorded = RecordedState(replay);
    struct Edit {
        const char* name;
        std::regex line;
        const char* becomes;
    };
    // [^\n]* stops at the line's end, so an edit replaces one whole line. The frames pattern
    // includes the quit after it, which picks the last run of frames before the end rather than
    // the first one in the file.
    const Edit edits[] = {
        {"the press elsewhere", std::regex("mouse down 0 [^\n]*"), "mouse down 0 20 20"},
        {"the release elsewhere", std::regex("mouse up 0 [^\n]*"), "mouse up 0 20 1300"},
        {"fewer frames", std::regex("frames [0-9]+\nquit"), "frames 5\nquit"},
        {"another seed", std::regex("seed 7\n"), "seed 8\n"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Only the first match changes, so each replay differs from the recording in a single
        // place.
        const std::string edited = std::regex_replace(replay, e.line, e.becomes, std::regex_constants::format_first_only);
        // A pattern that no longer matches would leave the replay as recorded, and the exit code
        // below would then mislead. ASSERT_TRUE is used with != because ASSERT_NE would print both
        // whole files.
        ASSERT_TRUE(edited != replay) << "nothing to edit";
        Write(folder.Path() / "edited.replay", edited);
        // The replay's own final state is written out, so that the member named in the output can
        // be looked up on both sides.
        const auto r = Replay(folder, "edited.replay", " --headless --state " + folder.Quoted("replayed.json"));
        EXPECT_EQ(r.exitCode, 3) << r.output;
        std::smatch found;
        // The capture runs from the first slash up to the colon and is the pointer itself. `found`
        // keeps iterators into r.output, so that string must outlive it.
        ASSERT_TRUE(std::regex_search(r.output, found, std::regex("first difference at (/[^:]*):"))) << r.output;
        const nlohmann::json::json_pointer member(found[1].str());
        const nlohmann::json replayed = ReadJson(folder.Path() / "replayed.json");
        // A member may exist on one side only, which counts as a difference, but a pointer found
        // on neither side was named wrongly.
        ASSERT_TRUE(recorded.contains(member) || replayed.contains(member)) << member;
        // The contains checks come first because a const json must not be indexed with a pointer
        // to a member it lacks. The values are compared only when both sides have one.
        EXPECT_TRUE(!recorded.contains(member) || !replayed.contains(member) || recorded[member] != replayed[member])
            << member << " is the same in both";
    }
}

TEST(RecordThenReplay, AReplayNeverTouchesThePlayersSaveAndRemovesItsOwnFolder)
{
    TempFolder folder("replay-folders");
    Record(folder, RICH_SAVE, std::string("wait 0.5\nclick ") + ARM_BUY + "\nwait 1\nquit\n");
    // Both folders start out empty and are put into the environment only after the recording, so
    // whatever is found in them later came from the replay.
    std::filesystem::create_directories(folder.Path() / "tmp");
    std::filesystem::create_directories(folder.Path() / "data");
    ::setenv("TMPDIR", (folder.Path() / "tmp").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder.Path() / "data").c_str(), 1);
    // setenv changes the whole test process, so the variables are set around this one run and
    // removed before the checks; games started by later tests do not inherit them.
    const auto r = Replay(folder);
    ::unsetenv("TMPDIR");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "tmp")) << "the replay's folder is removed";
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "data")) << "no save of the player's is made";
    EXPECT_EQ(Read(folder.Path() / "save" / "prefs.json").find("\"Gold\": \"1000000\""), std::string::npos)
        << "the recorded run saved its purchase where it played";
}

// A copy of the game that found the save held by another saves nothing and says so on screen; its replay
// plays read-only too.
TEST(RecordThenReplay, ARecordingOfASecondCopyReplaysAsASecondCopy)
{
    TempFolder folder("replay-second-copy");
    // The lock is taken before Record runs, so the folder has to be made here. Record's own
    // create_directories accepts one that exists.
    std::filesystem::create_directories(folder.Path() / "save");
    engine::FolderLock firstCopy;
    std::string why;
    // The test process itself plays the part of the first copy and holds the lock while the
    // recorded game runs.
    ASSERT_EQ(firstCopy.Take(folder.Path() / "save", why), engine::FolderLock::Outcome::Taken) << why;
    Record(folder, RICH_SAVE, "wait 2\nquit\n");
    // Released before the replay: from here on nothing holds the save, so a replay that still
    // plays read-only can have learned it only from the recording.
    firstCopy.Release();
    const std::string replay = Read(folder.Path() / "run.replay");
    // The newlines on both sides make this match a whole line.
    EXPECT_NE(replay.find("\nsaves off\n"), std::string::npos);
    EXPECT_TRUE(RecordedState(replay)["windows"].dump().find("TolvMsgTipWindow") != std::string::npos);
    const auto r = Replay(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ReplayFiles, ABadFileOrCommandLineStopsBeforeTheFirstFrame)
{
    TempFolder folder("replay-bad");
    const std::string header = "replay 1\nbuild x\nseed 7\nscreen 750 1334\nsave none\n";
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"wait 1\n", "its first line must be \"replay 1\""},
        {"replay 2\nseed 7\nsave none\n", "its first line must be \"replay 1\""},
        {"replay 1\nseed 7\n", "the header lacks its seed or save line"},
        {"replay 1\nseed x\nsave none\n", "line 2: seed takes a whole number"},
        {"replay 1\nseed 7\nsave [1]\n", "line 3: save takes none or prefs.json's text on one line"},
        {header + "frames 10\nmouse down 0 1\n", "line 7: mouse takes down B X Y"},
        {header + "frames 0\n", "line 6: frames takes a count"},
        {header + "frames 2 0.5e3\n", "line 6: frames takes a count"},
        {header + "touch up -1 2 3\n", "line 6: touch takes down, move or up"},
        {header + "screen 0 10\n", "line 6: screen takes a width and a height"},
        {header + "frames 1\nend\ndigest 12\n", "line 8: digest takes 16 hexadecimal digits"},
        {header + "frames 1\nend\ndigest 0123456789abcdef\nstate [\n", "line 9: state takes the final state"},
        {header + "frames 1\nend\nstate {}\n", "the final state has no digest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(folder.Path() / "bad.replay", c.text);
        const auto r = Replay(folder, "bad.replay");
        // Exit code 2 stands for a replay that was refused, apart from 3 for one that played to a
        // different state.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The launch message is looked for in the output because the exit code alone does not tell
        // whether the game had already begun.
        EXPECT_EQ(r.output.find("Launch Awake Begin"), std::string::npos) << "the game must not start";
    }
    // The file itself is in order here, so a refusal in the loop below comes from the one option
    // added each time.
    Write(folder.Path() / "good.replay", header + "frames 1\n");
    for (const char* extra : {"--seed 3", "--save-dir /tmp", "--seconds 2", "--ads grant", "--script x"}) {
        const auto r = Replay(folder, "good.replay", std::string(" --headless ") + extra);
        EXPECT_EQ(r.exitCode, 2) << extra;
        EXPECT_NE(r.output.find("--replay takes its seed, save, ads mode and actions from the file"),
                  std::string::npos)
            << r.output;
    }
    const auto missing = Replay(folder, "none.replay");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("cannot read the replay"), std::string::npos) << missing.output;
}

// A recording cut short has no end to check against: it plays to its last line and says so.
TEST(ReplayFiles, ARecordingWithoutItsEndPlaysAndChecksNothing)
{
    TempFolder folder("replay-cut");
    // The header has no screen line and is still accepted; the cases above demand only the
    // version, the seed and the save.
    Write(folder.Path() / "cut.replay", "replay 1\nbuild x\nseed 7\nsave none\nframes 30\n");
    const auto r = Replay(folder, "cut.replay", " --headless --state " + folder.Quoted("s.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("the recording has no end"), std::string::npos) << r.output;
    // All 30 recorded frames were played, so the missing end did not cut the run short.
    EXPECT_EQ(ReadJson(folder.Path() / "s.json")["frame"], 30);
}

// The committed replays of tests/driver/replays (tools/record_replays.sh records them again): each plays to
// its recorded digest, and each holds what it is there for.
struct CommittedCase {
    const char* name;
    // Guards against a replay that was recorded again and matches its digest but no longer reaches
    // the situation it is kept for.
    std::function<void(const nlohmann::json& recorded)> holds;
};

void PrintTo(const CommittedCase& c, std::ostream* os) { *os << c.name; }

class CommittedReplay : public ::testing::TestWithParam<CommittedCase> {};

TEST_P(CommittedReplay, PlaysToItsDigest)
{
    // The path starts from the assets folder set at build time, so the test does not depend on the
    // directory it is run from. The case name is the file's name without its extension.
    const std::filesystem::path file =
        std::filesystem::path(YOLK_ASSETS_DIR) / ".." / "tests" / "driver" / "replays" / (std::string(GetParam().name) + ".replay");
    const std::string replay = Read(file);
    // Read gives an empty text for a missing file, and parsing its state would then throw.
    // Stopping here names the path instead.
    ASSERT_FALSE(replay.empty()) << file;
    GetParam().holds(RecordedState(replay));
    const auto r = RunGame("--replay '" + file.string() + "' --headless");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("the final state matches the recording"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Replays, CommittedReplay,
    ::testing::Values(CommittedCase{"fresh",
                                    [](const nlohmann::json& s) {
                                        EXPECT_EQ(s["tutorial"], 3) << "the tutorial is played through";
                                        // Anything from 299 to 301 seconds passes, so the check
                                        // does not hang on the exact number of frames.
                                        EXPECT_NEAR(s["time"].get<double>(), 300.0, 1.0);
                                    }},
                      CommittedCase{"mid",
                                    [](const nlohmann::json& s) {
                                        EXPECT_EQ(Machine(s, "CollectArm", 4)["unlocked"], true);
                                        int levels = 0;
                                        // The levels of the first factory's upgrades are summed,
                                        // so it does not matter which of them were bought: 13 + 5
                                        // = 18.
                                        for (const auto& u : s["factories"][0]["upgrades"])
                                            levels += u["level"].get<int>();
                                        EXPECT_EQ(levels, 18) << "13 levels of the save and 5 bought";
                                    }},
                      CommittedCase{"full", [](const nlohmann::json& s) {
                                        EXPECT_EQ(s["boosts"]["speed"]["on"], true) << "the flying bonus's boost";
                                        EXPECT_NE(s["camera"]["orthographicSize"], 12.0) << "zoomed";
                                        EXPECT_EQ(s["ads"]["rewardedShown"], 1);
                                    }}));

}  // namespace

namespace {

// The game in a window on SDL's offscreen driver: a window's session (real frame times) replays headless, and
// a headless recording plays in a window at real speed, both to the recorded digest.
class WindowedReplay : public ::testing::Test {
protected:
    // Games started by the test inherit the variable. GoogleTest builds a new fixture for each
    // test and destroys it even after a failed assertion, so the setting does not reach tests
    // outside this fixture.
    WindowedReplay() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    ~WindowedReplay() override { ::unsetenv("SDL_VIDEODRIVER"); }
};

TEST_F(WindowedReplay, AWindowsSessionWithAScriptReplaysHeadless)
{
    TempFolder folder("replay-window");
    // The script has no quit, so --seconds 2 ends the session; the last argument leaves out
    // --headless.
    Record(folder, RICH_SAVE, std::string("wait 0.3\nclick ") + ARM_BUY + "\nwait 0.3\ndrag 300 600 200 500 0.3\n",
           " --seconds 2", false);
    const std::string replay = Read(folder.Path() / "run.replay");
    // A run at a fixed step merges its frames into lines such as "frames 2", whereas real frame
    // times give single frames, each with a fraction of a second beside it.
    EXPECT_NE(replay.find("\nframes 1 0."), std::string::npos) << "a window's frames have their own steps";
    EXPECT_EQ(Machine(RecordedState(replay), "CollectArm", 2)["unlocked"], true) << "the script played in the window";
    const auto r = Replay(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("matches the recording"), std::string::npos) << r.output;
}

TEST_F(WindowedReplay, AHeadlessRecordingPlaysInAWindow)
{
    TempFolder folder("replay-in-window");
    ::unsetenv("SDL_VIDEODRIVER");
    // Recorded with the fixture's variable taken away, as in the other headless tests. It is set
    // again before the replay, which is the run that opens a window.
    Record(folder, RICH_SAVE, std::string("wait 0.3\nclick ") + ARM_BUY + "\nwait 0.5\nquit\n");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The empty string replaces the default --headless, and that is what puts this replay in a
    // window.
    const auto r = Replay(folder, "run.replay", "");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("matches the recording"), std::string::npos) << r.output;
}

}  // namespace
