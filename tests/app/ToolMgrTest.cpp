/*
 * Pins the exact texts and values that app::FormatNumber and ToolMgr give for numbers, money,
 * times, lerps, random picks, delayed calls and curve points. The money tests first set up the
 * unit rows in refdata::RefUnits::cacheMap, from a small text table, from InitBasic or emptied by
 * ClearTables, and then read them back through ToolMgr::Instance(). That cache is shared state, so
 * the rows must be in place before an amount is formatted. The GameTest fixture provides the log,
 * the world and StepSeconds, which the error counts and the timed checks rely on.
 */
#include "app/ToolMgr.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefUnits.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <locale>

namespace {

using app::ToolMgr;

// Suffixes U1, U2, ... for UnitsID 0, 1, ...; `rows` rows in all.
void LoadTestUnits(int rows)
{
    std::string text = "test units\nUnitsID\tPart\n";
    // Row id holds suffix U(id + 1), so the number in a suffix is the power of 1000 it stands for:
    // 2.5e6 reads 2.5U2, taken from the row with UnitsID 1.
    for (int id = 0; id < rows; ++id)
        text += std::to_string(id) + "\tU" + std::to_string(id + 1) + "\n";
    refdata::D2TableMgr::LoadByTable(refdata::RefUnits::cacheMap,
                                     refdata::D2TableMgr::LoadTableByText("units", text, 2, 3));
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

class FormatNumberTest : public testing_support::GameTest, public ::testing::WithParamInterface<FormatCase> {};

// 1.005 is stored as a double slightly below 1.005, so rounding the binary value would give 1.00.
// Cutting it to fifteen significant digits first restores 1.00500000000000, which then rounds up
// to 1.01.
TEST_P(FormatNumberTest, RoundsHalfAwayFromZeroOnFifteenDigits)
{
    EXPECT_EQ(app::FormatNumber(GetParam().value, GetParam().pattern), GetParam().text)
        << GetParam().value << " with " << GetParam().pattern;
}

// A result that rounds to zero loses its sign, so -0.4 and -0.0 both read 0. The percent pattern
// multiplies by 100 before rounding: 0.125 becomes 12.5 and then 13%. Past fifteen digits the rest
// is filled with zeros, as in 123456789012346000.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatNumberTest,
    ::testing::Values(FormatCase{1.005, "#0.00", "1.01"}, FormatCase{2.5, "#0", "3"}, FormatCase{-2.5, "#0", "-3"},
                      FormatCase{0.5, "0", "1"}, FormatCase{1.45, "#0.0", "1.5"}, FormatCase{0.0, "#0.00", "0.00"},
                      FormatCase{-0.4, "#0", "0"}, FormatCase{-0.0, "#0", "0"}, FormatCase{0.1 + 0.2, "#0.00", "0.30"},
                      FormatCase{999.995, "#0.00", "1000.00"}, FormatCase{0.006, "#0.00", "0.01"},
                      FormatCase{0.004, "#0.00", "0.00"}, FormatCase{1234567.891, "#0.00", "1234567.89"},
                      FormatCase{9.5, "#0", "10"}, FormatCase{1e20, "#0", "100000000000000000000"},
                      FormatCase{123456789012345678.0, "#0", "123456789012346000"},
                      FormatCase{0.125, "0%", "13%"}, FormatCase{0.5, "0%", "50%"}, FormatCase{1.2, "0%", "120%"},
                      FormatCase{0.0, "0%", "0%"}, FormatCase{std::nan(""), "#0", "NaN"},
                      FormatCase{std::numeric_limits<double>::infinity(), "#0.00", "∞"},
                      FormatCase{-std::numeric_limits<double>::infinity(), "#0", "-∞"}));

TEST(FormatNumberPattern, AnUnknownPatternIsLoggedAndFormatsAsWholeNumber)
{
    // A plain TEST has no fixture log, so the capture has to exist before the call whose message
    // it should hold.
    testing_support::LogCapture log;
    EXPECT_EQ(app::FormatNumber(2.5, "#,##0"), "3");
    EXPECT_TRUE(log.Contains("FormatNumber: unknown pattern \"#,##0\", using \"#0\""));
}

// A global locale with a decimal comma must not leak into the game's number texts.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string is one byte of value 3, meaning groups of three digits. A stream that used this
    // facet would write 1234.5 as 1.234,5, so a leak shows in both the point and the grouping.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatNumberLocale, TextsIgnoreTheGlobalLocale)
{
    // The locale takes ownership of the facet made with new and deletes it with its last user, so
    // there is no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string money = app::FormatNumber(1234.5, "#0.0");
    // Restored before the check, so that neither the failure output nor later tests run under the
    // comma locale.
    std::locale::global(previous);
    EXPECT_EQ(money, "1234.5");
}

struct MoneyCase {
    double value;
    const char* text;
};

class MoneyText : public testing_support::GameTest, public ::testing::WithParamInterface<MoneyCase> {
protected:
    // Four rows make U1 to U3 usable, since the last row is not handed out as a suffix. That is
    // enough for the largest finite amount below, 2.5e6.
    MoneyText() { LoadTestUnits(4); }
};

// The 3 is a power of ten: amounts under 10^3 stay whole numbers, larger ones are divided by 1000
// until they fall below it. Scaled amounts show up to two decimals, or one for 123.456, and drop
// trailing zeros, so 1.999 reads 2.
TEST_P(MoneyText, AbbreviatesWithUnitSuffix)
{
    EXPECT_EQ(ToolMgr::Instance().ACNum(GetParam().value, false, 3), GetParam().text) << GetParam().value;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The threshold is tested before rounding. 999.6 is still under 1000 and reads 1000 with no
// suffix, and 999999 is divided once to 999.999 and reads 1000U1 rather than 1U2. Negative amounts
// are not scaled, so -5000 stays as it is, and NaN reads 0 although FormatNumber gives NaN for it.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyText,
    ::testing::Values(MoneyCase{0.0, "0"}, MoneyCase{999.0, "999"}, MoneyCase{999.4, "999"},
                      MoneyCase{999.6, "1000"}, MoneyCase{1000.0, "1U1"}, MoneyCase{1500.0, "1.5U1"},
                      MoneyCase{12340.0, "12.34U1"}, MoneyCase{12050.0, "12.05U1"}, MoneyCase{150000.0, "150U1"},
                      MoneyCase{123456.0, "123.5U1"}, MoneyCase{100500.0, "100.5U1"}, MoneyCase{2.5e6, "2.5U2"},
                      MoneyCase{1.999e6, "2U2"}, MoneyCase{999999.0, "1000U1"}, MoneyCase{-5000.0, "-5000"},
                      MoneyCase{-2.5, "-3"}, MoneyCase{std::nan(""), "0"},
                      MoneyCase{std::numeric_limits<double>::infinity(), "∞"},
                      MoneyCase{-std::numeric_limits<double>::infinity(), "-∞"}));

class ToolMgrTest : public testing_support::GameTest {};

TEST_F(ToolMgrTest, WithThreeUnitRowsOnlyTwoSuffixesAreReachable)
{
    LoadTestUnits(3);
    EXPECT_EQ(ToolMgr::Instance().ACNum(1e6, false, 3), "1U2");
    // Row 2 with U3 exists, yet the last row does not count as a suffix; asking for it gives an
    // empty text and no error.
    EXPECT_EQ(ToolMgr::Instance().GetUnit(3), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Beyond the last suffix the amount keeps it rather than reading as a thousand times less.
    EXPECT_EQ(ToolMgr::Instance().ACNum(1e9, false, 3), "1000U2");
    EXPECT_EQ(ToolMgr::Instance().ACNum(2.5e9, false, 3), "2500U2");
    // Two amounts ran past the last suffix, but the shortage is reported once for the table, not
    // once per call.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A unit table shorter than an amount needs: the amount keeps the last suffix there is (or none) instead of
// being scaled on and shown a thousand times too small, and one error names the table.
struct ShortTableCase {
    const char* table;   // the table's text after its two header lines
    double amount;
    const char* text;
    // True if the amount needs a suffix the table cannot give, which must log one error.
    bool reported;
};

class ShortUnitTable : public testing_support::GameTest, public ::testing::WithParamInterface<ShortTableCase> {
protected:
    // Counts just the errors that name the money suffix table, so an unrelated error cannot make a
    // case pass or fail.
    int Reports() const
    {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.level == engine::LogLevel::Error && line.text.find("money suffix table") != std::string::npos;
        return count;
    }
};

TEST_P(ShortUnitTable, ShowsTheAmountUnscaledPastTheLastSuffixAndSaysSo)
{
    const ShortTableCase& c = GetParam();
    // Empties the shared tables first, so that the rows of c.table are the only units the amount
    // can find.
    refdata::RefDataMgr::ClearTables();
    refdata::D2TableMgr::LoadByTable(refdata::RefUnits::cacheMap, refdata::D2TableMgr::LoadTableByText(
                                                                      "units", std::string("units\nUnitsID\tPart\n") + c.table, 2, 3));
    EXPECT_EQ(ToolMgr::Instance().ACNum(c.amount, false, 3), c.text);
    // The same call again, so that a report made per call would be counted twice.
    EXPECT_EQ(ToolMgr::Instance().ACNum(c.amount, false, 3), c.text);
    EXPECT_EQ(Reports(), c.reported ? 1 : 0) << "once per table, however often the label is refreshed";
}

// With the single row K no suffix is usable, as the last row is left out, and the amount stays
// unscaled. Three rows give K and M: 999999998626 / 10^6 is 999999.998626 and reads 1000000M. A
// fourth row frees B, so the same amount becomes 999.999998626 and reads 1000B without an error.
INSTANTIATE_TEST_SUITE_P(Tables, ShortUnitTable, ::testing::Values(
    ShortTableCase{"", 999999998626.0, "999999998626", true},
    ShortTableCase{"", 1500.0, "1500", true},
    ShortTableCase{"", 999.0, "999", false},
    ShortTableCase{"0\tK\n", 999999998626.0, "999999998626", true},
    ShortTableCase{"0\tK\n1\tM\n2\tB\n", 999999998626.0, "1000000M", true},
    ShortTableCase{"0\tK\n1\tM\n2\tB\n", 2.5e6, "2.5M", false},
    ShortTableCase{"0\tK\n1\tM\n2\tB\n3\tT\n", 999999998626.0, "1000B", false},
    ShortTableCase{"0\tK\n1\tM\n2\tB\n3\tT\n", 4.2e15, "4200000B", true}));

TEST_F(ToolMgrTest, AnEmptyUnitTableReportsOnceAndARefilledOneScalesAgain)
{
    refdata::RefDataMgr::ClearTables();
    const ToolMgr& tool = ToolMgr::Instance();
    EXPECT_EQ(tool.ACNum(1e12, false, 3), "1000000000000");
    // ACNumToRound shares the once-only report with ACNum, so the error count below is still 1
    // after both.
    EXPECT_EQ(tool.ACNumToRound(2.5e6, 3), "2500000");
    EXPECT_TRUE(log.ContainsPart("The money suffix table refdata/units has 0 rows, too few for 1000000000000"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    refdata::RefDataMgr::Instance().InitBasic();
    // The refilled table is picked up by the next call; nothing about the empty one is kept for
    // scaling.
    EXPECT_EQ(tool.ACNum(1e12, false, 3), "1T");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(ToolMgrTest, FloatTextsBelowTheThresholdKeepOneDecimal)
{
    LoadTestUnits(4);
    EXPECT_EQ(ToolMgr::Instance().ACNum(12.34, true, 3), "12.3");
    EXPECT_EQ(ToolMgr::Instance().ACNum(999.96, true, 3), "1000.0");
    EXPECT_EQ(ToolMgr::Instance().ACNum(12345.0, false, 4), "12.35U1");
    EXPECT_EQ(ToolMgr::Instance().ACNum(9999.0, false, 4), "9999");
}

TEST_F(ToolMgrTest, ShippedUnitsNameEveryAmountUpToTheLargestDouble)
{
    refdata::RefDataMgr::Instance().InitBasic();
    const ToolMgr& tool = ToolMgr::Instance();
    EXPECT_EQ(tool.ACNum(1000.0, false, 3), "1K");
    EXPECT_EQ(tool.ACNum(1500.0, false, 3), "1.5K");
    EXPECT_EQ(tool.ACNum(12340.0, false, 3), "12.34K");
    EXPECT_EQ(tool.ACNum(2.5e6, false, 3), "2.5M");
    EXPECT_EQ(tool.ACNum(1e9, false, 3), "1B");
    EXPECT_EQ(tool.ACNum(1e12, false, 3), "1T");
    EXPECT_EQ(tool.ACNum(1e15, false, 3), "1aa");
    // The largest double is about 179.8 * 10^306, which takes 102 divisions by 1000. K, M, B and T
    // cover four, aa is the fifth, and counting on through the letter pairs makes dt the 102nd.
    EXPECT_EQ(tool.ACNum(std::numeric_limits<double>::max(), false, 3), "179.8dt");
    // A factor of 7.3 gives at least three amounts for each step of 1000, so no suffix is jumped
    // over. The loop ends when the product overflows to infinity.
    for (double amount = 1000.0; std::isfinite(amount); amount *= 7.3) {
        const std::string text = tool.ACNum(amount, false, 3);
        // The cast is needed because isalpha is undefined for negative char values. A letter at
        // the end means the amount got a suffix.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(text.back()))) << amount << " reads " << text;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ToolMgrTest, ScalingEndsForAnyThreshold)
{
    LoadTestUnits(4);
    // 10^-400 is zero as a double: scaling stops at the table's last suffix.
    EXPECT_EQ(ToolMgr::Instance().ACNum(5.0, false, -400), "0U3");
    // The threshold is 10^0 = 1, so 5 is divided once to 0.005, which rounds to 0.01.
    EXPECT_EQ(ToolMgr::Instance().ACNum(5.0, false, 0), "0.01U1");
    // 10^400 overflows to infinity, which no finite amount reaches, so the largest double is
    // written out in full with its 309 digits.
    EXPECT_EQ(ToolMgr::Instance().ACNum(std::numeric_limits<double>::max(), false, 400).size(), 309u);
}

// GetUnit(n) looks up UnitsID n - 1, so GetUnit(3) reads row 2. The table leaves out UnitsID 1 to
// make GetUnit(2) hit a gap inside the valid range.
TEST_F(ToolMgrTest, GetUnitSkipsTheLastRowAndLogsGaps)
{
    refdata::D2TableMgr::LoadByTable(refdata::RefUnits::cacheMap,
                                     refdata::D2TableMgr::LoadTableByText("units", "c\nUnitsID\tPart\n0\tK\n2\tB\n3\tT\n4\tX\n", 2, 3));
    const ToolMgr& tool = ToolMgr::Instance();
    EXPECT_EQ(tool.GetUnit(0), "");
    EXPECT_EQ(tool.GetUnit(-4), "");
    EXPECT_EQ(tool.GetUnit(1), "K");
    EXPECT_EQ(tool.GetUnit(3), "B");
    // n counts the rows (4), so suffixes stop at Units 3 whatever the highest UnitsID is.
    EXPECT_EQ(tool.GetUnit(4), "");
    // Checked before the gap is asked for: numbers outside the range give an empty text silently,
    // and just the missing row inside it logs.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(tool.GetUnit(2), "");
    EXPECT_TRUE(log.Contains("error RefUnits key:1"));
}

TEST_F(ToolMgrTest, RoundedAndBareUnitTexts)
{
    LoadTestUnits(4);
    const ToolMgr& tool = ToolMgr::Instance();
    EXPECT_EQ(tool.ACNumToRound(1500.0, 3), "2U1");
    EXPECT_EQ(tool.ACNumToRound(999.4, 3), "999");
    EXPECT_EQ(tool.ACNumToRound(2.5e6, 3), "3U2");
    // GetNumToUnit moves on only above 1000, where ACNum already does so at 1000. Thus 1000 has no
    // unit, and 1e6 is divided once to exactly 1000 and stays at U1.
    EXPECT_EQ(tool.GetNumToUnit(1000.0), "");
    EXPECT_EQ(tool.GetNumToUnit(1001.0), "U1");
    EXPECT_EQ(tool.GetNumToUnit(1e6), "U1");
    EXPECT_EQ(tool.GetNumToUnit(1.5e6), "U2");
}

TEST_F(ToolMgrTest, TimeTextsAreMinutesAndSeconds)
{
    struct Case {
        float seconds;
        bool containZero;
        const char* text;
    };
    // Seconds are cut, not rounded, so 299.9 reads 04:59. Minutes run on past 59 with no hours:
    // 6000 s is 100:00. The dashes stand for an exact zero, so 0.5 with containZero false still
    // reads 00:00.
    const Case cases[] = {{299.9f, true, "04:59"},  {5.0f, true, "00:05"},    {0.0f, true, "00:00"},
                          {0.0f, false, "--:--"},   {754.0f, true, "12:34"},  {600.0f, true, "10:00"},
                          {5.0f, false, "00:05"},   {59.999f, true, "00:59"}, {3599.9f, true, "59:59"},
                          {6000.0f, true, "100:00"}, {0.5f, false, "00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
    // Out-of-range times end with some text instead of undefined behaviour.
    EXPECT_FALSE(ToolMgr::Instance().GetTimeDesc(std::numeric_limits<float>::infinity(), true).empty());
    EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(std::nanf(""), true), "00:00");
}

TEST_F(ToolMgrTest, LerpStepsThroughASingleFloat)
{
    struct Case {
        int a, b;
        float t;
        int result;
    };
    // t is held within 0 to 1. The step is cut toward zero and then added to a: from 10 to 0 at
    // 0.25 the step is -2.5, cut to -2, which gives 8 and not 7.
    const Case cases[] = {{0, 10, 0.5f, 5},  {0, 10, -1.0f, 0}, {0, 10, 1.0f, 10}, {0, 10, 2.0f, 10},
                          {10, 0, 0.25f, 8}, {0, 3, 0.999f, 2}, {5, 5, 0.5f, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.result) << c.a << ".." << c.b << " at " << c.t;
    // 10^12 is 999999995904 as a single float.
    EXPECT_EQ(ToolMgr::Lerp(0L, 1000000000000L, 0.5f), 499999997952L);
    EXPECT_EQ(ToolMgr::Lerp(7L, 9L, 0.0f), 7L);
    // LONG_MAX - LONG_MIN does not fit in a long. Three quarters of the way lies near 2^62 with a
    // 64-bit long, so a positive result shows that the span did not wrap.
    const long wide = ToolMgr::Lerp(LONG_MIN, LONG_MAX, 0.75f);
    EXPECT_GT(wide, 0L);
    EXPECT_EQ(ToolMgr::Lerp(INT_MIN, INT_MAX, 0.999999f) > 0, true);
}

TEST_F(ToolMgrTest, DelayCallBackRunsOnceAfterScaledTime)
{
    int calls = 0;
    ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.5f);
    StepSeconds(0.4);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    // A further full second shows that the callback is dropped after its one run.
    StepSeconds(1.0);
    EXPECT_EQ(calls, 1);

    world->Clock().timeScale = 0.5f;
    ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.5f);
    StepSeconds(0.8);
    EXPECT_EQ(calls, 1) << "half speed: 0.8 s of frames is 0.4 s of game time";
    StepSeconds(0.4);
    EXPECT_EQ(calls, 2);
}

TEST_F(ToolMgrTest, DelayCallBackWithoutACallbackDoesNothing)
{
    ToolMgr::Instance().DelayCallBack(nullptr, 0.1f);
    // Waits well past the 0.1 s delay, so that an empty callback would have come due if it had
    // been queued.
    StepSeconds(0.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ToolMgrTest, RandomPicksStayInTheirRanges)
{
    ToolMgr& tool = ToolMgr::Instance();
    EXPECT_EQ(tool.RandomRange({}), 0);
    EXPECT_TRUE(log.Contains("getrandom list is null"));
    EXPECT_EQ(tool.RandomRange({9}), 9);
    bool sawLow = false, sawHigh = false;
    // With 300 draws from three values, missing one end by chance is practically impossible for an
    // even pick. Range(0, 2), unlike RandomRange, leaves out its upper end.
    for (int i = 0; i < 300; ++i) {
        const int v = tool.RandomRange({3, 5});
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        const int r = tool.Range(0, 2);
        ASSERT_TRUE(r == 0 || r == 1);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of an inclusive range come up";
    for (int i = 0; i < 50; ++i) {
        // One more than INT_MAX does not fit in an int, so a bound computed as max + 1 would wrap.
        // The lower check is enough, since no int can exceed INT_MAX.
        const int top = tool.RangeWithMax(INT_MAX - 1, INT_MAX);
        EXPECT_GE(top, INT_MAX - 1);
    }
}

TEST_F(ToolMgrTest, BezierRunsFromStartAndEndsOnEnd)
{
    const engine::Vec3 start{0, 0, 0}, mid{1, 2, 0}, end{2, 0, 0};
    EXPECT_EQ(ToolMgr::GetPoint(start, mid, end, 0.0f), start);
    EXPECT_EQ(ToolMgr::GetPoint(start, mid, end, 1.0f), end);
    // At one half the weights are 1/4, 1/2 and 1/4: x is 0 + 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1.
    // These fractions are exact in binary, so plain equality works.
    EXPECT_EQ(ToolMgr::GetPoint(start, mid, end, 0.5f), (engine::Vec3{1, 1, 0}));
    const auto points = ToolMgr::Bezier(start, mid, end, 4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front(), start);
    // Point 2 of 4 lies at t = 2/4, not 2/3, while the last point is the end itself instead of t =
    // 3/4.
    EXPECT_EQ(points[2], (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(points.back(), end);
    EXPECT_TRUE(ToolMgr::Bezier(start, mid, end, 0).empty());
}

}  // namespace
