#include "refdata/D2TableMgr.h"
#include "refdata/RefShop.h"
#include "refdata/RefUnits.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using refdata::D2TableMgr;
using refdata::ParsedTable;
using refdata::RefShop;
using refdata::RefUnits;

class D2TableMgrTest : public testing_support::GameTest {
protected:
    // Parses `text` as table "units" and loads it into RefUnits.
    void LoadUnits(std::string_view text)
    {
        const ParsedTable parsed = D2TableMgr::LoadTableByText("units", text, 2, 3);
        // A failed load is reported without ending the calling test, so its checks on the map
        // still run.
        EXPECT_TRUE(D2TableMgr::LoadByTable(RefUnits::cacheMap, parsed));
    }
};

// A units table text and the records it loads into RefUnits, with no error logged.
struct UnitRecord {
    int key;
    const char* part;
    int line;
};
struct UnitsLoad {
    const char* name;
    const char* text;
    std::vector<UnitRecord> records;
};
void PrintTo(const UnitsLoad& load, std::ostream* os) { *os << load.name; }

class D2TableMgrUnits : public D2TableMgrTest, public ::testing::WithParamInterface<UnitsLoad> {};

TEST_P(D2TableMgrUnits, LoadsTheRecordsTheTextHolds)
{
    LoadUnits(GetParam().text);
    std::vector<std::tuple<int, std::string, int>> loaded;
    for (const auto& [key, record] : RefUnits::cacheMap) {
        EXPECT_EQ(record.UnitsID, key);
        loaded.emplace_back(key, record.Part, record.line);
    }
    std::vector<std::tuple<int, std::string, int>> expected;
    for (const UnitRecord& r : GetParam().records)
        expected.emplace_back(r.key, r.part, r.line);
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(log.Contains("LoadTable:<units> end !!! cnt:" + std::to_string(expected.size())));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, D2TableMgrUnits,
    ::testing::Values(
        UnitsLoad{"CommentFieldLineAndTwoRows", "money suffixes\nUnitsID\tPart\n0\tK\n1\tM\n", {{0, "K", 3}, {1, "M", 4}}},
        // A carriage return is whitespace: a line of one is blank, and the spaces around a cell go with it.
        UnitsLoad{"CarriageReturnsAreTrimmedAway", "c\r\nUnitsID\tPart\r\n0\tK\r\n\r\n1\t M \r\n", {{0, "K", 3}, {1, "M", 4}}},
        // "0" and "00" are different first cells but the same key: the later row replaces the earlier.
        UnitsLoad{"RowsWithTheSameKeyValueReplaceEachOther", "c\nUnitsID\tPart\n0\tK\n00\tX\n", {{0, "X", 4}}},
        // Record lines count loaded rows from three: the skipped blank line 4 shifts the numbering after it.
        UnitsLoad{"RecordLinesCountLoadedRowsFromThree", "c\nUnitsID\tPart\n0\tK\n \n1\tM\n", {{0, "K", 3}, {1, "M", 4}}}),
    [](const ::testing::TestParamInfo<UnitsLoad>& param) { return std::string(param.param.name); });

// A table text, the rows the parser keeps, the "Part" of the row with first cell "0" when it must be kept,
// and the error logged (null: none).
struct ParseCase {
    const char* name;
    const char* tableName;
    const char* text;
    int fieldLine;
    int contentLine;
    size_t rows;
    const char* keptPart;
    const char* error;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class D2TableMgrParse : public D2TableMgrTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(D2TableMgrParse, KeepsTheGoodRowsAndLogsTheBadOnes)
{
    const ParseCase& c = GetParam();
    const ParsedTable parsed = D2TableMgr::LoadTableByText(c.tableName, c.text, c.fieldLine, c.contentLine);
    EXPECT_EQ(parsed.Count(), c.rows);
    if (c.keptPart) {
        const refdata::Row* row = parsed.Find("0");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("UnitsID"), "0");   // the field names are trimmed too
        EXPECT_EQ(row->at("Part"), c.keptPart);
    }
    if (c.error) {
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    } else {
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, D2TableMgrParse,
    ::testing::Values(
        // Line 3 is made of spaces: skipped, but counted; the empty line between does not exist.
        ParseCase{"EmptyLinesDoNotCountButBlankLinesDo", "units", "c\nUnitsID\tPart\n   \n\n0\tK\nlonely\n", 2, 3, 1,
                  "K", "这是一个空行,表:units , 行:5"},
        ParseCase{"ARepeatedFirstCellIsRejectedAndTheFirstRowKept", "units", "c\nUnitsID\tPart\n0\tK\n0\tX\n1\tM\n",
                  2, 3, 2, "K", "An item with the same key has already been added. table:units key:0 line:4"},
        ParseCase{"ContentBeforeTheFieldLineIsAnError", "units", "c\n0\tK\nUnitsID\tPart\n1\tM\n", 3, 2, 0, nullptr,
                  "ParseTable fieldCnt null(fieldLine: 3), name: units"},
        ParseCase{"ABlankFieldLineIsAnError", "units", "c\n \t \n0\tK\n", 2, 3, 0, nullptr,
                  "ParseTable fieldCnt <= 0, name:units"},
        // A byte order mark and spaces around a field name, a field line on line 1.
        ParseCase{"FieldNamesAreTrimmedAndOtherLayoutsWork", "units", "\xEF\xBB\xBF UnitsID \tPart\r\n0\tK\n", 1, 2, 1,
                  "K", nullptr},
        ParseCase{"ASingleColumnTableTakesOneCellLines", "keys", "c\nKey\nhello\nworld\n", 2, 3, 2, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST_F(D2TableMgrTest, ShortLinesFillEmptyCellsAndExtraCellsAreIgnored)
{
    // Row 7 has two of the four cells and row 8 has six.
    const ParsedTable parsed = D2TableMgr::LoadTableByText(
        "shop", "c\nItemId\tUnLockType\tParam\tDesc\n7\tGold\n8\tTask\t3\tbox\tspare\tcells\n", 2, 3);
    ASSERT_EQ(parsed.Count(), 2u);
    const refdata::Row& shortRow = *parsed.Find("7");
    EXPECT_EQ(shortRow.at("Param"), "");
    EXPECT_EQ(shortRow.at("Desc"), "");
    EXPECT_EQ(parsed.Find("8")->size(), 4u);

    EXPECT_TRUE(D2TableMgr::LoadByTable(RefShop::cacheMap, parsed));
    // The empty text becomes 0 when the record reads its integer field.
    EXPECT_EQ(RefShop::cacheMap.at(7).Param, 0);
    EXPECT_EQ(RefShop::cacheMap.at(7).UnLockType, refdata::UnLockType::Gold);
    EXPECT_EQ(RefShop::cacheMap.at(8).Desc, "box");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "an empty cell is no data error";
}

TEST_F(D2TableMgrTest, AMissingAssetGivesAnEmptyTable)
{
    // A null asset is accepted and gives a table without rows.
    EXPECT_EQ(D2TableMgr::LoadTable(nullptr, 2, 3).Count(), 0u);
    const app::TextAsset asset{"units", "c\nUnitsID\tPart\n0\tK\n"};
    EXPECT_EQ(D2TableMgr::LoadTable(&asset, 2, 3).Count(), 1u);
}

TEST_F(D2TableMgrTest, AMissingKeyColumnGivesKeyZero)
{
    LoadUnits("c\nPart\nK\n");
    ASSERT_EQ(RefUnits::cacheMap.size(), 1u);
    // The record is kept under the integer default 0 despite the error, so further rows without a
    // key would land on the same entry.
    EXPECT_EQ(RefUnits::cacheMap.begin()->first, 0);
    EXPECT_TRUE(log.Contains("表\"RefUnits\"：第3行第UnitsID列数据填写错误: "));
}

TEST_F(D2TableMgrTest, TableNamesComeFromTheRecordClass)
{
    // The "Ref" prefix is dropped and the rest is in lower case; the log lines show tables under
    // this name.
    EXPECT_EQ(refdata::TableName<RefUnits>(), "units");
    EXPECT_EQ(refdata::TableName<RefShop>(), "shop");
}

TEST_F(D2TableMgrTest, FreshSingletonsStartWithEmptyRecordMaps)
{
    LoadUnits("c\nUnitsID\tPart\n0\tK\n");
    ASSERT_FALSE(RefUnits::cacheMap.empty());
    app::SingletonRegistry::ResetAll();
    EXPECT_TRUE(RefUnits::cacheMap.empty());
    // Registered again on the next load.
    LoadUnits("c\nUnitsID\tPart\n0\tK\n");
    // A clearing step registered just once per process would pass the first check and fail after
    // this second reset.
    app::SingletonRegistry::ResetAll();
    EXPECT_TRUE(RefUnits::cacheMap.empty());
}

}  // namespace
