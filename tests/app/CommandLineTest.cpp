/*
 * Feeds argument lists to ParseCommandLine and checks either the parsed options or the error text,
 * then checks how ResolveSaveDir chooses a folder. The parser answers through its return value: an
 * empty error means that the options hold, any other text says what was refused. Refused input is
 * kept in tables that pair the arguments with a fragment of the message, so the wording around a
 * fragment may change but the fragment itself may not. The tests share no state and can run in any
 * order.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using app::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption)
{
    // One call with many options in a row also shows that each option takes just its own value:
    // one that took too few or too many arguments would misread the option after it.
    const auto r = ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "7", "--save-dir", "/tmp/s",
                                     "--assets", "a", "--state", "s.json", "--screenshot", "p.png", "--script",
                                     "x.txt", "--ads", "grant"});
    // The test must stop here on an error, because the lines below dereference optionals and that
    // is undefined when they are empty.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(*r.options.saveDir, "/tmp/s");
    EXPECT_EQ(*r.options.assetsDir, "a");
    EXPECT_EQ(*r.options.statePath, "s.json");
    EXPECT_EQ(*r.options.screenshotPath, "p.png");
    EXPECT_EQ(*r.options.scriptPath, "x.txt");
    EXPECT_EQ(r.options.adsMode, "grant");
}

TEST(CommandLine, RejectsBadInputWithAClearMessage)
{
    struct Case { std::vector<std::string> args; const char* part; };
    // "inf" and "nan" are texts that the usual number conversions accept, so they need a range
    // check of their own kind: nan compares false with everything, and a test for "below 0 or
    // above 86400" alone would let it through.
    const Case cases[] = {
        {{"--seconds"}, "needs a value"},
        {{"--seconds", "ten"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e300"}, "from 0 to 86400"},   // ran no frame at all and exited 0
        {{"--seconds", "1e12"}, "from 0 to 86400"},
        {{"--seconds", "86400.5"}, "from 0 to 86400"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--save-dir", ""}, "--save-dir needs a path"},   // played a whole run with every save failing
        {{"--state", ""}, "--state needs a path"},
        {{"--screenshot", ""}, "--screenshot needs a path"},
        {{"--script", ""}, "--script needs a path"},
        {{"--assets", ""}, "--assets needs a path"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--ads", "maybe"}, "--ads"},
        {{"--fly"}, "unknown option"},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // Input that is wrongly accepted leaves the error empty, the fragment is then not found,
        // and the case fails as it should.
        EXPECT_NE(r.error.find(c.part), std::string::npos) << r.error;
    }
}

TEST(CommandLine, SecondsFromNothingToOneDayAreTakenAsGiven)
{
    struct Case { const char* text; double seconds; };
    // Both ends of the range belong to it: 0 is taken, and so is 8.64e4, which is 86400 or 24
    // times 3600 seconds. Half a second more is refused in the table above. The four values have
    // exact binary forms, so they are compared without a tolerance.
    const Case cases[] = {{"0", 0.0}, {"0.25", 0.25}, {"600", 600.0}, {"8.64e4", 86400.0}};
    for (const Case& c : cases) {
        const auto r = ParseCommandLine({"--seconds", c.text});
        ASSERT_TRUE(r.error.empty()) << c.text << ": " << r.error;
        EXPECT_EQ(*r.options.seconds, c.seconds) << c.text;
    }
}

TEST(CommandLine, TakesAScreenShapeAndASafeArea)
{
    // The size becomes two whole numbers and the area four floats, in the order written. The 34.5
    // shows that a fraction survives in the area.
    const auto r = ParseCommandLine({"--size", "390x844", "--safe-area", "47,0,34.5,0"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(*r.options.size, (std::array<int, 2>{390, 844}));
    EXPECT_EQ(*r.options.safeArea, (std::array<float, 4>{47.0f, 0.0f, 34.5f, 0.0f}));
    // Without the options both optionals stay empty, so a caller can tell "not given" from a given
    // zero.
    const auto none = ParseCommandLine({"--headless"});
    EXPECT_FALSE(none.options.size.has_value());
    EXPECT_FALSE(none.options.safeArea.has_value());

    struct Case { std::vector<std::string> args; const char* part; };
    // The shapes refused are a lacking, zero, negative or too large side, a third side, a count of
    // numbers other than four, a negative or empty entry, and nan.
    const Case cases[] = {
        {{"--size"}, "needs a value"},
        {{"--size", "390"}, "--size"},          {{"--size", "390x"}, "--size"},
        {{"--size", "0x844"}, "--size"},        {{"--size", "390x-844"}, "--size"},
        {{"--size", "20000x844"}, "--size"},    {{"--size", "390x844x2"}, "--size"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},   {{"--safe-area", "1,2,3,4,5"}, "--safe-area"},
        {{"--safe-area", "1,-2,3,4"}, "--safe-area"}, {{"--safe-area", "1,,3,4"}, "--safe-area"},
        {{"--safe-area", "nan,0,0,0"}, "--safe-area"},
    };
    for (const Case& c : cases) {
        const auto bad = ParseCommandLine(c.args);
        EXPECT_NE(bad.error.find(c.part), std::string::npos) << c.args.back() << ": " << bad.error;
    }
}

TEST(CommandLine, TakesABotWithItsReportAndLookPeriod)
{
    const auto r = ParseCommandLine({"--headless", "--bot", "payback", "--bot-report", "r.json", "--bot-every", "2.5"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(*r.options.botStrategy, "payback");
    EXPECT_EQ(*r.options.botReportPath, "r.json");
    EXPECT_DOUBLE_EQ(r.options.botEverySeconds, 2.5);
    const auto plain = ParseCommandLine({"--headless"});
    EXPECT_FALSE(plain.options.botStrategy.has_value());
    // The look period is a plain number that falls back to 1 second, while the strategy stays
    // empty until one is asked for.
    EXPECT_DOUBLE_EQ(plain.options.botEverySeconds, 1.0);
}

TEST(CommandLine, RefusesAnUnknownBotOrALookPeriodOutOfRange)
{
    struct Case { std::vector<std::string> args; const char* part; };
    // The lower end of the period is excluded and the upper one is not: 0 is refused by the words
    // "above 0", and 3600.5 is refused as being past 3600.
    const Case cases[] = {
        {{"--bot", "greedy"}, "--bot takes cheapest, payback or collect"},
        {{"--bot"}, "--bot needs a value"},
        {{"--bot-report", ""}, "--bot-report needs a path"},
        {{"--bot-every", "0"}, "--bot-every needs a number of seconds above 0 and up to 3600"},
        {{"--bot-every", "-1"}, "--bot-every"},
        {{"--bot-every", "3600.5"}, "--bot-every"},
        {{"--bot-every", "nan"}, "--bot-every"},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.part), std::string::npos) << r.error;
    }
}

TEST(CommandLine, SaveFolderFollowsTheXdgRules)
{
    // The two folder variables are raw pointers, so that null can stand for an unset variable and
    // "" for one that is set but empty.
    struct Case { std::optional<std::filesystem::path> requested; const char* xdg; const char* home; const char* expected; };
    // The first source that gives a folder wins: the requested path, used as it is with nothing
    // appended, then the xdg folder, then the one below home. The last two get the game's own
    // subfolder.
    const Case cases[] = {
        {std::filesystem::path("/given"), "/xdg", "/home/p", "/given"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/yolkworks"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/yolkworks"},   // set but empty counts as unset
        {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/yolkworks"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ResolveSaveDir(c.requested, c.xdg, c.home), std::filesystem::path(c.expected));
}

}  // namespace
