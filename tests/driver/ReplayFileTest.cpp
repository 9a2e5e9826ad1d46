// The replay file's parts inside one process: the script lines a recording writes, the comparison of two
// states, and the recorder's bounded window of play.
#include "app/CommandLine.h"
#include "app/Singleton.h"
#include "driver/Recorder.h"
#include "driver/Replay.h"
#include "driver/Script.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "game/GameSession.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using driver::ScriptAction;
using K = ScriptAction::Kind;
using E = engine::InputEvent::Kind;

// One script line and the action it must parse to. The input is compared only when the kind is
// Input, so the frames and screen cases leave it empty.
struct LineCase {
    const char* line;
    K kind;
    engine::InputEvent input;
};

// GoogleTest finds this by argument lookup and names a failing case by its script line instead of
// dumping the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class ReplayLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReplayLine, ReadsItsEventExactly)
{
    const driver::ScriptParse parsed = driver::ParseScript(GetParam().line);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Exactly one action for one line; this also guards the indexing below.
    ASSERT_EQ(parsed.actions.size(), 1u);
    EXPECT_EQ(parsed.actions[0].kind, GetParam().kind);
    if (GetParam().kind == K::Input) {
        EXPECT_EQ(parsed.actions[0].input, GetParam().input);
    }
}

// The event's one integer serves several uses: the button of a press, the id of a touch and the
// signed amount of a wheel turn. A touch id may be as large as an int holds, 2147483647.
// Coordinates may be negative, which is off the screen, or have an exponent: 1e3 reads as 1000.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayLine,
    ::testing::Values(LineCase{"mouse down 0 306.66666 603.3333", K::Input, {E::MouseDown, 0, {306.66666f, 603.3333f}}},
                      LineCase{"mouse up 2 -4 1e3", K::Input, {E::MouseUp, 2, {-4.0f, 1000.0f}}},
                      LineCase{"mouse move 0.1 0.2", K::Input, {E::MouseMove, 0, {0.1f, 0.2f}}},
                      LineCase{"mouse wheel -3", K::Input, {E::Wheel, -3, {}}},
                      LineCase{"touch down 2147483647 5 6", K::Input, {E::TouchDown, 2147483647, {5.0f, 6.0f}}},
                      LineCase{"touch move 4 7.5 8", K::Input, {E::TouchMove, 4, {7.5f, 8.0f}}},
                      LineCase{"touch up 4 7.5 8", K::Input, {E::TouchUp, 4, {7.5f, 8.0f}}},
                      LineCase{"cancel", K::Input, {E::CancelAll, 0, {}}},
                      LineCase{"frames 3", K::Frames, {}}, LineCase{"screen 390 844", K::Screen, {}},
                      LineCase{"screen 780 1688 94 0 68.5 0 2", K::Screen, {}}));

// A screen line carries what the layout reads of the screen: its size, and where it has them its unsafe
// margins and its pixels per point; written back, it is the same line.
TEST(ReplayLine, AScreenLineCarriesTheSafeAreaAndThePixelRatio)
{
    const driver::ScriptParse parsed = driver::ParseScript("screen 780 1688 94 0 68.5 0 2\nscreen 750 1334\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const ScriptAction& notched = parsed.actions.at(0);
    EXPECT_EQ(notched.width, 780);
    EXPECT_EQ(notched.height, 1688);
    EXPECT_EQ(notched.safeArea, (engine::Insets{94.0f, 0.0f, 68.5f, 0.0f}));
    EXPECT_EQ(notched.pixelRatio, 2.0f);
    // Whole numbers are written without a decimal point and 68.5 keeps its fraction, so the text
    // matches the line that was read, character for character.
    EXPECT_EQ(driver::ScreenWords(notched.width, notched.height, notched.safeArea, notched.pixelRatio),
              "780 1688 94 0 68.5 0 2");
    const ScriptAction& plain = parsed.actions.at(1);
    EXPECT_EQ(plain.safeArea, engine::Insets{});
    EXPECT_EQ(plain.pixelRatio, 1.0f);
    // With no margins and a ratio of 1 the last five numbers are left out, and reading the short
    // line gives those same defaults back.
    EXPECT_EQ(driver::ScreenWords(750, 1334, {}, 1.0f), "750 1334");
    // The five extra numbers come all together or not at all, so three of them are refused. So are
    // a negative margin and a ratio of 0, nan or 17.
    for (const char* bad : {"screen 780 1688 94 0 68", "screen 780 1688 -1 0 0 0 1", "screen 780 1688 0 0 0 0 0",
                            "screen 780 1688 0 0 0 0 nan", "screen 780 1688 0 0 0 0 17"})
        EXPECT_FALSE(driver::ParseScript(bad).error.empty()) << bad;
}

// A float's shortest text reads back as that float, not as its neighbour: through a double, texts that lie
// next to a midpoint between two floats rounded twice.
TEST(ReplayLine, StepsAndPositionsReadBackToTheSameFloat)
{
    // The values sit at awkward places: 7.0064923e-45 is a denormal, five times the smallest
    // float, and 1 is a step still accepted, where 2 is refused.
    const float steps[] = {0.016666668f, 0.09724287f, 1.0e-7f, 0.33333334f, 7.0064923e-45f, 1.0f};
    // 999999.94 is the last float below a million and 483.00003 the first one above 483, so an
    // error of a single unit in the last place shows.
    const float positions[] = {306.66666f, 999999.94f, -0.1f, 2.3509886e-38f, 483.00003f};
    // Without a precision, to_chars writes the shortest text that reads back as the same float. It
    // adds no terminating zero, so the string is built from the range it returns.
    auto text = [](float value) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    };
    for (const float step : steps) {
        const driver::ScriptParse parsed = driver::ParseScript("frames 1 " + text(step));
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        // Compared exactly and not within a tolerance: a replay steps the game with this number,
        // and the neighbouring float would already be another step.
        EXPECT_EQ(parsed.actions[0].step.value(), step) << text(step);
    }
    for (const float position : positions) {
        const driver::ScriptParse parsed = driver::ParseScript("mouse move " + text(position) + " 0");
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.actions[0].input.position.x, position) << text(position);
    }
}

TEST(ReplayLine, RefusesWhatNoRecordingWrites)
{
    // Among these are missing and surplus words, counts that are zero, negative or fractional, a
    // step of 2, a wheel that does not turn, an unknown touch phase and sizes out of range. Each
    // stands alone, so one refusal cannot hide another.
    const char* const bad[] = {"frames", "frames 0", "frames -1", "frames 1.5", "frames 1 -0.01", "frames 1 2",
                               "frames 5184001", "mouse", "mouse down 0 1", "mouse down 32 1 2", "mouse move 1 2 3",
                               "mouse move 2e6 0", "mouse move nan 0", "mouse wheel 0", "mouse wheel 1001",
                               "touch down 1 2", "touch down -1 2 3", "touch slide 1 2 3", "cancel now",
                               "screen 0 5", "screen 16385 5", "screen 5"};
    for (const char* line : bad) {
        const driver::ScriptParse parsed = driver::ParseScript(line);
        EXPECT_FALSE(parsed.error.empty()) << line;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // line's number.
        EXPECT_EQ(parsed.error.rfind("line 1: ", 0), 0u) << parsed.error;
    }
}

TEST(ComparableState, LeavesOutTimingsAndHowTheRunWasDriven)
{
    // Names decide at every depth, inside arrays too: wallSeconds, wallTime, frameMsP95 and stepMs
    // are dropped, while a member called just Ms is kept. The extra braces around the list's entry
    // make it an array holding one object.
    const nlohmann::json state = {
        {"time", 1.5}, {"frame", 90}, {"startupMs", 3.0}, {"firstFrameMs", 4.0}, {"saveDir", "/tmp/x"},
        {"log", {{"warnings", 1}}}, {"window", {{"frames", 3}}}, {"storage", {{"commits", 1}}},
        {"saves", {{"soon", 1}, {"toDisk", 2}, {"offTheFrame", true}}},
        {"audio", {{"device", true}, {"played", {{"coin", 1}}}}},
        {"bench", {{"wallSeconds", 1.0}, {"wallTime", 2.0}, {"frameMsP95", 3.0}, {"Ms", 5}, {"kept", 4}}},
        {"list", {{{"stepMs", 1}, {"gold", 2}}}}};
    // log, window and storage go as a whole. saves and audio lose only some members: soon and
    // played stay, since they must agree between a recording and its replay.
    const nlohmann::json expected = {{"time", 1.5}, {"frame", 90}, {"saves", {{"soon", 1}}},
                                     {"audio", {{"played", {{"coin", 1}}}}},
                                     {"bench", {{"Ms", 5}, {"kept", 4}}}, {"list", {{{"gold", 2}}}}};
    EXPECT_EQ(driver::ComparableState(state), expected);
}

struct DifferenceCase {
    const char* name;
    nlohmann::json recorded;
    nlohmann::json replayed;
    // The expected differences as JSON pointers, such as /a/y for member y of member a.
    std::vector<std::string> members;
};

void PrintTo(const DifferenceCase& c, std::ostream* os) { *os << c.name; }

class StateDifferences : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(StateDifferences, AreNamedInTheRecordedOrder)
{
    // The 3 is the most differences to return; the case with four changed members must stop after
    // the third.
    EXPECT_EQ(driver::Differences(GetParam().recorded, GetParam().replayed, 3), GetParam().members);
}

// The json type sorts its keys, so /a/y comes before /b although b is written first. Arrays are
// compared by index: [1, 2, 3] against [1, 5] differs at 1, and at 2 where one side has nothing.
// In a pointer "~" is written ~0 and "/" is written ~1, which turns Win/Root~x into /Win~1Root~0x.
// An object against an array is one difference at the member itself, with nothing below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateDifferences,
    ::testing::Values(
        DifferenceCase{"Equal", {{"a", {1, 2}}, {"b", {{"c", "x"}}}}, {{"a", {1, 2}}, {"b", {{"c", "x"}}}}, {}},
        DifferenceCase{"IntegerAndFloatOfOneValue", {{"gold", 250}}, {{"gold", 250.0}}, {}},
        DifferenceCase{"KeysInOrder", {{"b", 1}, {"a", {{"x", 1}, {"y", 2}}}}, {{"b", 2}, {"a", {{"x", 1}, {"y", 3}}}},
                       {"/a/y", "/b"}},
        DifferenceCase{"AMemberOnOneSide", {{"a", 1}}, {{"a", 1}, {"b", 1}}, {"/b"}},
        DifferenceCase{"ArraysOfOtherLengths", {{"l", {1, 2, 3}}}, {{"l", {1, 5}}}, {"/l/1", "/l/2"}},
        DifferenceCase{"AtMostThree", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}, {{"a", 2}, {"b", 2}, {"c", 2}, {"d", 2}},
                       {"/a", "/b", "/c"}},
        DifferenceCase{"KeysThatNeedEscapes", {{"Win/Root~x", 1}}, {{"Win/Root~x", 2}}, {"/Win~1Root~0x"}},
        DifferenceCase{"AnotherKindOfValue", {{"a", {{"b", 1}}}}, {{"a", {1}}}, {"/a"}}));

TEST(ReplayFile, TheHeaderReadsBackAsWritten)
{
    driver::ReplayStart start;
    start.build = "0.1-abc native";
    // The largest 64-bit unsigned value: it would not survive a passage through a signed integer
    // or a double.
    start.seed = 18446744073709551615ull;
    start.screenWidth = 390;
    start.screenHeight = 844;
    start.safeArea = {47.0f, 0.0f, 34.0f, 0.0f};
    start.pixelRatio = 3.0f;
    start.adsMode = "grant";
    start.language = 15;
    start.readOnly = true;
    // Real line breaks between the members, and an escaped one inside a string. The first kind may
    // be lost on the way; the second is part of the value and must not be.
    start.save = "{\n  \"int\": {\n    \"Grade\": 2\n  },\n  \"string\": {\"Name\": \"a\\nb\"}\n}\n";
    start.time = 120.25;
    start.frame = 7215;
    const nlohmann::json state = {{"gold", 5}};
    // A whole replay is its start, then script lines, then its end, put together here as plain
    // text.
    const driver::ReplayParse parsed = driver::ParseReplay(driver::FormatStart(start) + "frames 2\n" + driver::FormatEnd(state));
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const driver::ReplayStart& read = parsed.replay.start;
    EXPECT_EQ(read.build, start.build);
    EXPECT_EQ(read.seed, start.seed);
    EXPECT_EQ(read.screenWidth, 390);
    EXPECT_EQ(read.screenHeight, 844);
    EXPECT_EQ(read.safeArea, start.safeArea);
    EXPECT_EQ(read.pixelRatio, 3.0f);
    EXPECT_EQ(read.adsMode, "grant");
    EXPECT_EQ(read.language, 15);
    EXPECT_TRUE(read.readOnly);
    ASSERT_TRUE(read.save.has_value());
    EXPECT_EQ(nlohmann::json::parse(*read.save), nlohmann::json::parse(*start.save)) << *read.save;
    // The header is read line by line, so the save must fit on one line. That is why the text may
    // differ from what was given and the check above compares the parsed values.
    EXPECT_EQ(read.save->find('\n'), std::string::npos);
    EXPECT_EQ(read.time, 120.25);
    EXPECT_EQ(read.frame, 7215);
    // This start has a time and a frame above zero, so it counts as one taken during play.
    EXPECT_TRUE(read.MidSession());
    ASSERT_EQ(parsed.replay.actions.size(), 1u);
    EXPECT_EQ(parsed.replay.actions[0].frames, 2);
    EXPECT_EQ(parsed.replay.digest, driver::StateDigest(state));
    EXPECT_EQ(parsed.replay.state, state);
}

TEST(ReplayFile, AHeaderValueEndingInCarriageReturnsReadsBackTheSameOnceWrittenAgain)
{
    // Carriage returns mixed with spaces: taking off only one character, or only one kind, would
    // leave some behind to become part of the value.
    for (const std::string ending : {"\r\r\r", " \r\r", "\r \r"}) {
        const std::string text = "replay 1\nbuild 0.1-abc" + ending + "\nseed 3" + ending + "\nscreen 390 844\n"
                                 "ads grant\nlanguage 15\nsaves off\nsave none\nframes 1\n" +
                                 driver::FormatEnd({{"gold", 1}});
        const driver::ReplayParse first = driver::ParseReplay(text);
        ASSERT_TRUE(first.error.empty()) << first.error;
        EXPECT_EQ(first.replay.start.build, "0.1-abc");
        EXPECT_EQ(first.replay.start.seed, 3u);
        // The second pass writes the cleaned value out and reads it again. The header by itself,
        // with no frames and no end, is enough for the parser.
        const driver::ReplayParse again = driver::ParseReplay(driver::FormatStart(first.replay.start));
        ASSERT_TRUE(again.error.empty()) << again.error;
        EXPECT_EQ(again.replay.start.build, first.replay.start.build);
    }
}

// A booted game in this process, from a first start in a folder of its own.
class RecorderTest : public ::testing::Test {
protected:
    RecorderTest()
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("yolkworks-recorder-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that ended early may have left a folder of this name, and its save would make
        // this no first start.
        std::filesystem::remove_all(folder);
        options.headless = true;
        options.seed = 7;
        options.saveDir = folder;
        options.assetsDir = YOLK_ASSETS_DIR;
        session = std::make_unique<game::GameSession>();
        // An expectation because GoogleTest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(session->Boot(options, "driver_tests"));
    }
    ~RecorderTest() override
    {
        // The order matters: Quit needs a living session, and the folder goes last, when no part
        // of the game is left to use it. The singletons and the input feed belong to the process,
        // so without the resets the next test would inherit them.
        session->Quit();
        session.reset();
        app::SingletonRegistry::ResetAll();
        engine::InputFeed::Reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    app::CommandLine options;
    // Held by pointer so that the destructor can end it before the singletons are reset, instead
    // of after its own body.
    std::unique_ptr<game::GameSession> session;
};

TEST_F(RecorderTest, KeepsTheWholeSessionWithoutLimits)
{
    // Made before the first frame, so nothing of the session is missed. The loop never calls the
    // recorder: constructing it on the session is enough for it to follow the frames.
    driver::Recorder recorder(*session, driver::ReplayStartOf(*session, options));
    for (int i = 0; i < 600; ++i)
        session->Frame(i % 2 ? 1.0f / 60.0f : 1.0f / 30.0f);
    // 300 pairs of a 1/30 s and a 1/60 s step: 300 * 0.05 = 15 s.
    EXPECT_NEAR(recorder.KeptSeconds(), 300 * (1.0 / 60 + 1.0 / 30), 1e-3);
    const driver::ReplayParse parsed = driver::ParseReplay(recorder.Text(session->State()));
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_FALSE(parsed.replay.start.MidSession());
    EXPECT_FALSE(parsed.replay.start.save.has_value()) << "a first start has no save";
    // Neighbouring frames differ in their step, so no two can share one frames line with a count,
    // and 600 frames stay 600 actions.
    EXPECT_EQ(parsed.replay.actions.size(), 600u);
}

// The window of play kept lies between `keepSeconds` and `keepSeconds + anchorSeconds`, starting at a later
// start whose header holds the save and the screen of that moment; memory stays bounded however long it runs.
TEST_F(RecorderTest, KeepsABoundedWindowOfPlayFromALaterStart)
{
    driver::Recorder recorder(*session, driver::ReplayStartOf(*session, options), driver::Recorder::Limits{10.0, 2.0});
    size_t mostEntries = 0;
    // 2400 frames of 1/59 s and 1/60 s by turns, a little over 40 s, which is several times the
    // window kept. The changing step prevents frames from being joined and so makes the entry
    // count below a hard case.
    for (int i = 0; i < 60 * 40; ++i) {
        // Halfway, at about 20 s, long before the kept window can begin, so its start must carry
        // the new width.
        if (i == 60 * 20)
            engine::Platform().screenWidth = 700;
        engine::InputFeed::MouseMove({static_cast<float>(i % 50), 3.0f});
        // A second move in the same frame: the bound on entries below leaves room for one move a
        // frame, so the two may not both be kept.
        engine::InputFeed::MouseMove({static_cast<float>(i % 50), 4.0f});
        session->Frame(i % 2 ? 1.0f / 60.0f : 1.0f / 59.0f);
        // Taken after each frame, because the count falls whenever old play is dropped and the
        // final figure alone would miss a peak.
        mostEntries = std::max(mostEntries, recorder.KeptEntries());
    }
    // Changed once more after the play has ended: the header must tell the width at the window's
    // start, 700, and not the one in force when the text is made.
    engine::Platform().screenWidth = 750;
    EXPECT_GE(recorder.KeptSeconds(), 10.0);
    EXPECT_LE(recorder.KeptSeconds(), 12.0 + 1e-3);
    EXPECT_LE(mostEntries, static_cast<size_t>(2 * 60 * 12 + 8)) << "a move and a frame a frame, 12 s at most";
    const driver::ReplayParse parsed = driver::ParseReplay(recorder.Text(session->State()));
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const driver::ReplayStart& start = parsed.replay.start;
    EXPECT_TRUE(start.MidSession());
    // At most 12 s are kept, about 714 of these frames, so the start lies near frame 1686 or
    // later; 60 * 26 = 1560 leaves some room.
    EXPECT_GE(start.frame, 60 * 26);
    EXPECT_GT(start.time, 26.0);
    EXPECT_EQ(start.screenWidth, 700) << "the screen of that moment";
    ASSERT_TRUE(start.save.has_value()) << "the store of that moment";
    EXPECT_NE(start.save->find("CurLanguage"), std::string::npos) << *start.save;
    ASSERT_FALSE(parsed.replay.actions.empty());
    EXPECT_EQ(parsed.replay.actions.front().kind, K::Input) << "the kept part begins with the frame after the start";
}

}  // namespace
