/*
 * Checks how one table row of text cells becomes typed values, records and translated texts. A
 * probe record is loaded with a row and a line number, and its getters then convert cells by
 * column name, logging bad or absent cells with class name, line and column. Later tests go on to
 * concrete records and their cache maps, list cells, the single-value parser and the language
 * lookup. The row being read, the cache maps and the current language are static state, so a row
 * must be loaded before the getters are used. The error log accumulates within a test, so checks
 * for no errors come before the lookups meant to fail.
 */
#include "refdata/CurrentLanguage.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefShop.h"
#include "refdata/RefSign.h"
#include "refdata/RefTask.h"
#include "refdata/RefUnits.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using refdata::Row;

// A record that opens the getters to the test.
class RefProbe : public refdata::RefBase {
public:
    using RefBase::GetBool;
    using RefBase::GetEnum;
    using RefBase::GetFloat;
    using RefBase::GetInt;
    using RefBase::GetList;
    using RefBase::GetString;

protected:
    // The getters put this name into their error messages, which the tests compare as full text.
    std::string_view ClassName() const override { return "RefProbe"; }
};

// Holds a probe loaded with one cell per conversion case. The column names label the kind of cell;
// they are not fields of a real table.
class RefRecordTest : public testing_support::GameTest {
protected:
    RefRecordTest()
    {
        row = {{"Int", "42"}, {"Neg", "-3"}, {"Word", "abc"}, {"Dec", "1.5"}, {"Empty", ""}, {"Big", "1e39"},
               {"Up", "TRUE"}, {"Low", "false"}, {"Yes", "yes"}, {"Gold", "gold"}, {"Two", "2"},
               {"Diamond", "Diamond"}, {"Text", "hello"}, {"Grouped", "1,500.5"}};
        // The 7 has no matching table text; it is the line number expected back in the messages as
        // 第7行.
        probe.LoadByLine(row, 7);
    }
    // ClearData is static and the row outlives the probe's use of it, so it is dropped here before
    // the members are destroyed.
    ~RefRecordTest() override { refdata::RefBase::ClearData(); }

    Row row;
    RefProbe probe;
};

TEST_F(RefRecordTest, IntAndFloatCellsReadQuietlyWithZeroForNonNumbers)
{
    struct Case {
        const char* column;
        int asInt;
        float asFloat;
    };
    // A decimal is no int, so "1.5" reads as 0 and is not cut to 1. "1e39" is above the float
    // maximum of about 3.4e38 and also reads as 0. Grouping commas are accepted for floats only:
    // "1,500.5" gives 1500.5 as a float but 0 as an int.
    const Case cases[] = {{"Int", 42, 42.0f},  {"Neg", -3, -3.0f}, {"Word", 0, 0.0f},        {"Dec", 0, 1.5f},
                          {"Empty", 0, 0.0f}, {"Big", 0, 0.0f},   {"Grouped", 0, 1500.5f}};
    for (const Case& c : cases) {
        EXPECT_EQ(probe.GetInt(c.column), c.asInt) << c.column;
        EXPECT_EQ(probe.GetFloat(c.column), c.asFloat) << c.column;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RefRecordTest, BoolCellsTakeTrueOrFalseInAnyCase)
{
    EXPECT_TRUE(probe.GetBool("Up"));
    EXPECT_FALSE(probe.GetBool("Low"));
    // An empty cell is false without an error, unlike "yes" below, which is also false but gets
    // logged.
    EXPECT_FALSE(probe.GetBool("Empty"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(probe.GetBool("Yes"));
    EXPECT_TRUE(log.Contains("表\"RefProbe\"：第7行第Yes列数据填写错误: yes"));
}

TEST_F(RefRecordTest, EnumCellsTakeMemberNamesIgnoringCase)
{
    EXPECT_EQ(probe.GetEnum<refdata::UnLockType>("Gold"), refdata::UnLockType::Gold);
    // A number is taken as the member's value, so "2" gives Task.
    EXPECT_EQ(probe.GetEnum<refdata::UnLockType>("Two"), refdata::UnLockType::Task);
    EXPECT_EQ(probe.GetEnum<refdata::UnLockType>("Empty"), refdata::UnLockType::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // An unknown member name falls back to None, the same result as an empty cell; only the log
    // tells the two apart.
    EXPECT_EQ(probe.GetEnum<refdata::UnLockType>("Diamond"), refdata::UnLockType::None);
    EXPECT_TRUE(log.Contains("表\"RefProbe\"：第7行第Diamond列数据填写错误: Diamond"));
}

TEST_F(RefRecordTest, EveryGetterLogsAnAbsentColumnAndGivesItsDefault)
{
    // Each entry returns true when its getter gives the type's default, so getters with different
    // return types can share one loop.
    const std::function<bool()> getters[] = {
        [&] { return probe.GetInt("Missing") == 0; },
        [&] { return probe.GetFloat("Missing") == 0.0f; },
        [&] { return !probe.GetBool("Missing"); },
        [&] { return probe.GetString("Missing").empty(); },
        [&] { return probe.GetEnum<refdata::TaskType>("Missing") == refdata::TaskType::Nothing; },
    };
    for (const auto& get : getters) {
        // Clearing per getter lets the size check prove that one lookup logs exactly one line.
        log.Clear();
        EXPECT_TRUE(get());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "表\"RefProbe\"：第7行第Missing列数据填写错误: ");
    }
    EXPECT_EQ(probe.GetString("Text"), "hello");
}

TEST_F(RefRecordTest, GettersAfterClearDataSeeNoRow)
{
    // The clear goes through the class, not the probe, yet the probe loses its cells. It keeps its
    // line number, so the message still says 7.
    refdata::RefBase::ClearData();
    EXPECT_EQ(probe.GetInt("Int"), 0);
    EXPECT_TRUE(log.ContainsPart("第7行第Int列数据填写错误"));
}

TEST_F(RefRecordTest, RecordTypesReadTheirColumns)
{
    // Drops the fixture's row, so the values below can only come from the rows passed to
    // LoadByLine.
    RefProbe::ClearData();
    refdata::RefSign sign;
    sign.LoadByLine({{"Day", "3"}, {"RewardType", "item"}, {"RewardNum", "50"}}, 5);
    EXPECT_EQ(sign.Day, 3);
    EXPECT_EQ(sign.RewardType, refdata::RewardType::Item);
    EXPECT_EQ(sign.RewardNum, 50);
    refdata::RefTask task;
    task.LoadByLine({{"TaskId", "9"}, {"TaskType", "BestScore"}, {"Condition", "1000"}}, 6);
    EXPECT_EQ(task.TaskId, 9);
    EXPECT_EQ(task.TaskType, refdata::TaskType::BestScore);
    EXPECT_EQ(task.Condition, 1000);
    // The record's line is the second argument of LoadByLine, not a column.
    EXPECT_EQ(task.line, 6);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RefRecordTest, GetRefFindsARecordOrLogsTheMissingKey)
{
    refdata::D2TableMgr::LoadGenericLineBySelf(refdata::RefUnits::cacheMap, {{"UnitsID", "4"}, {"Part", "aa"}}, 3);
    ASSERT_NE(refdata::RefUnits::GetRef(4), nullptr);
    EXPECT_EQ(refdata::RefUnits::GetRef(4)->Part, "aa");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    struct Case {
        // Wrapping each lookup in a bool function lets record classes with different pointer types
        // share the table.
        std::function<bool()> lookUp;
        const char* error;
    };
    const Case cases[] = {
        {[] { return refdata::RefUnits::GetRef(7) == nullptr; }, "error RefUnits key:7"},
        {[] { return refdata::RefShop::GetRef(-1) == nullptr; }, "error RefShop key:-1"},
        {[] { return refdata::RefSign::GetRef(2) == nullptr; }, "error RefSign key:2"},
        {[] { return refdata::RefTask::GetRef(11) == nullptr; }, "error RefTask key:11"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_TRUE(c.lookUp());
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
}

TEST_F(RefRecordTest, ListCellsReadEachItemAsItsType)
{
    // Items are split at "|" unless another separator is given. Numbers are trimmed, so " 3 "
    // reads as 3, while the space inside "a b" stays.
    const Row lists{{"Ints", "1|2| 3 "}, {"One", "7"}, {"Words", "a b|c"}, {"Kinds", "coin|Item"},
                    {"Gap", "4||6"}, {"Semicolons", "1.5;2"}, {"Empty", ""}};
    RefProbe record;
    record.LoadByLine(lists, 9);
    EXPECT_EQ(record.GetList<int>("Ints"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.GetList<int>("One"), (std::vector<int>{7}));
    EXPECT_EQ(record.GetList<std::string>("Words"), (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(record.GetList<refdata::RewardType>("Kinds"),
              (std::vector<refdata::RewardType>{refdata::RewardType::Coin, refdata::RewardType::Item}));
    EXPECT_EQ(record.GetList<int>("Gap"), (std::vector<int>{4, 0, 6}));   // an empty item is the type's default
    EXPECT_EQ(record.GetList<float>("Semicolons", ';'), (std::vector<float>{1.5f, 2.0f}));   // another separator
    // An empty cell gives an empty list, not a list with one default item as the gap in "4||6"
    // might suggest.
    EXPECT_TRUE(record.GetList<int>("Empty").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RefRecordTest, ListItemsThatDoNotReadAreLeftOutAndLogged)
{
    const Row lists{{"Mixed", "1|x|3"}};
    RefProbe record;
    record.LoadByLine(lists, 4);
    // The bad item is dropped without a placeholder, so 3 moves from index 2 to index 1. Two
    // messages follow: one for the item and one quoting the whole cell.
    EXPECT_EQ(record.GetList<int>("Mixed"), (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("ParseValue type:int, value:x, failed: Input string was not in a correct format."));
    EXPECT_TRUE(log.Contains("表\"RefProbe\"：第4行第Mixed列数据填写错误: 1|x|3"));
    log.Clear();
    EXPECT_TRUE(record.GetList<int>("Absent").empty());
    EXPECT_TRUE(log.Contains("表\"RefProbe\"：第4行第Absent列数据填写错误: "));
}

TEST_F(RefRecordTest, ParseValueReadsEachTypeAndLogsFailures)
{
    using refdata::RefBase;
    EXPECT_EQ(RefBase::ParseValue<int>(" 12 "), 12);
    // Empty text is a successful parse to the default, distinct from the nullopt that failures
    // return.
    EXPECT_EQ(RefBase::ParseValue<int>(""), 0);
    // Nine billion does not fit in 32 bits, so this fails if the value passes through an int.
    EXPECT_EQ(RefBase::ParseValue<long long>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.0f);
    EXPECT_EQ(RefBase::ParseValue<float>("2.25"), 2.25f);
    EXPECT_EQ(RefBase::ParseValue<bool>("True"), true);
    EXPECT_EQ(RefBase::ParseValue<std::string>(" a b "), "a b");
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
    EXPECT_EQ(RefBase::ParseValue<refdata::RewardType>("coin"), refdata::RewardType::Coin);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(RefBase::ParseValue<int>("x1"), std::nullopt);
    EXPECT_TRUE(log.Contains("ParseValue type:int, value:x1, failed: Input string was not in a correct format."));
    EXPECT_EQ(RefBase::ParseValue<bool>("maybe"), std::nullopt);
    EXPECT_EQ(RefBase::ParseValue<refdata::RewardType>("Gem"), std::nullopt);
    // The parser reports the overflow that GetFloat turns quietly into 0.
    EXPECT_EQ(RefBase::ParseValue<float>("1e39"), std::nullopt);
    // One error for each of the four failed parses above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
}

class RefLanguageTest : public testing_support::GameTest {
protected:
    RefLanguageTest()
    {
        // The key is itself the English text. The CN cell holds a backslash and an n as two
        // characters, which the lookup must give back as a real line break.
        Row row{{"Key", "Hello {0}, you have {1}"}, {"FR", "Bonjour {0}, vous avez {1}"}, {"DE", ""},
                {"CN", "第一行\\n第二行"}};
        refdata::D2TableMgr::LoadGenericLineBySelf(refdata::RefLanguage::cacheMap, row, 3);
    }
};

TEST_F(RefLanguageTest, TextsComeFromTheCurrentLanguageColumn)
{
    const std::string key = "Hello {0}, you have {1}";
    EXPECT_EQ(refdata::CurrentLanguage(), engine::SystemLanguage::English);
    // The row has no English column; the key serves as the text.
    EXPECT_EQ(refdata::RefLanguage::GetValue(key), key);
    refdata::SetCurrentLanguage(engine::SystemLanguage::French);
    EXPECT_EQ(refdata::RefLanguage::GetValue(key), "Bonjour {0}, vous avez {1}");
    refdata::SetCurrentLanguage(engine::SystemLanguage::ChineseSimplified);
    EXPECT_EQ(refdata::RefLanguage::GetValue(key), "第一行\n第二行");
    // An empty translation and a language without a column fall back to the key.
    refdata::SetCurrentLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(refdata::RefLanguage::GetValue(key), key);
    refdata::SetCurrentLanguage(engine::SystemLanguage::Dutch);
    EXPECT_EQ(refdata::RefLanguage::GetValue(key), key);
}

TEST_F(RefLanguageTest, UnknownAndEmptyKeysComeBackUnchanged)
{
    refdata::SetCurrentLanguage(engine::SystemLanguage::French);
    // The backslash and n stay two characters here, since a key without a record is not converted.
    EXPECT_EQ(refdata::RefLanguage::GetValue("Not in the table\\n"), "Not in the table\\n");
    EXPECT_EQ(refdata::RefLanguage::GetValue(""), "");
}

TEST_F(RefLanguageTest, GetValueParamFillsTheValues)
{
    refdata::SetCurrentLanguage(engine::SystemLanguage::French);
    // The string is built explicitly because a bare literal would be stored in std::any as a const
    // char pointer.
    const std::array<std::any, 2> values{std::string("Ana"), 3};
    EXPECT_EQ(refdata::RefLanguage::GetValueParam("Hello {0}, you have {1}", values), "Bonjour Ana, vous avez 3");
}

TEST_F(RefLanguageTest, FreshSingletonsReadEnglishAgain)
{
    // A language other than the default is set first, so that the return to English shows the
    // reset worked.
    refdata::SetCurrentLanguage(engine::SystemLanguage::Russian);
    app::SingletonRegistry::ResetAll();
    EXPECT_EQ(refdata::CurrentLanguage(), engine::SystemLanguage::English);
    EXPECT_TRUE(refdata::RefLanguage::cacheMap.empty());
}

}  // namespace
