/*
 * Turns short tab-separated texts into parsed tables and, from there, into typed records. Parsing
 * keys each row by its first cell as text; loading then builds records and files them in a static
 * map by their numeric key. Tests of the text rules stop at the parsed table, while tests of keys,
 * typed values and record line numbers go on to the map. The two numbers after the text are the
 * one-based lines of the field names and of the first data row. The maps outlive a single load,
 * and resetting the singletons empties them.
 */
#include "refdata/D2TableMgr.h"
#include "refdata/RefShop.h"
#include "refdata/RefUnits.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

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

TEST_F(D2TableMgrTest, CommentFieldLineAndTwoRowsGiveTwoRecords)
{
    LoadUnits("money suffixes\nUnitsID\tPart\n0\tK\n1\tM\n");
    ASSERT_EQ(RefUnits::cacheMap.size(), 2u);
    EXPECT_EQ(RefUnits::cacheMap.at(0).Part, "K");
    EXPECT_EQ(RefUnits::cacheMap.at(1).Part, "M");
    EXPECT_EQ(RefUnits::cacheMap.at(1).UnitsID, 1);
    EXPECT_EQ(RefUnits::cacheMap.at(0).line, 3);
    EXPECT_EQ(RefUnits::cacheMap.at(1).line, 4);
    EXPECT_TRUE(log.Contains("LoadTable:<units> end !!! cnt:2"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(D2TableMgrTest, EmptyLinesDoNotCountButBlankLinesDo)
{
    // Line 3 is made of spaces: skipped, but counted; the empty line between does not exist.
    const ParsedTable parsed =
        D2TableMgr::LoadTableByText("units", "c\nUnitsID\tPart\n   \n\n0\tK\nlonely\n", 2, 3);
    ASSERT_EQ(parsed.Count(), 1u);
    EXPECT_NE(parsed.Find("0"), nullptr);
    EXPECT_TRUE(log.Contains("这是一个空行,表:units , 行:5"));
}

TEST_F(D2TableMgrTest, CarriageReturnsAreTrimmedAway)
{
    // The text also has a line holding nothing but a carriage return, and spaces around M; neither
    // may produce a record or reach the value.
    LoadUnits("c\r\nUnitsID\tPart\r\n0\tK\r\n\r\n1\t M \r\n");
    ASSERT_EQ(RefUnits::cacheMap.size(), 2u);
    EXPECT_EQ(RefUnits::cacheMap.at(0).Part, "K");
    EXPECT_EQ(RefUnits::cacheMap.at(1).Part, "M");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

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

TEST_F(D2TableMgrTest, ARepeatedFirstCellIsRejectedAndTheFirstRowKept)
{
    const ParsedTable parsed = D2TableMgr::LoadTableByText("units", "c\nUnitsID\tPart\n0\tK\n0\tX\n1\tM\n", 2, 3);
    // The rejected row does not end the parse: key 1 on the line after it is still taken.
    ASSERT_EQ(parsed.Count(), 2u);
    EXPECT_EQ(parsed.Find("0")->at("Part"), "K");
    EXPECT_TRUE(log.Contains("An item with the same key has already been added. table:units key:0 line:4"));
}

TEST_F(D2TableMgrTest, RowsWithTheSameKeyValueReplaceEachOther)
{
    // "0" and "00" are different first cells but the same key.
    LoadUnits("c\nUnitsID\tPart\n0\tK\n00\tX\n");
    // The parsed table compares first cells as text, the map compares the integers read from them.
    // The clash therefore shows up on loading, where the later row wins without an error.
    ASSERT_EQ(RefUnits::cacheMap.size(), 1u);
    EXPECT_EQ(RefUnits::cacheMap.at(0).Part, "X");
    EXPECT_EQ(RefUnits::cacheMap.at(0).line, 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("LoadTable:<units> end !!! cnt:1"));
}

TEST_F(D2TableMgrTest, RecordLinesCountLoadedRowsFromThree)
{
    // The skipped blank line 4 shifts the numbering of the rows after it.
    LoadUnits("c\nUnitsID\tPart\n0\tK\n \n1\tM\n");
    // "1\tM" is the fifth line of the text but the second loaded row, so it gets 3 + 1 = 4. Parser
    // messages do count the blank line, so the two numberings can differ for one row.
    EXPECT_EQ(RefUnits::cacheMap.at(1).line, 4);
}

TEST_F(D2TableMgrTest, ContentBeforeTheFieldLineIsAnError)
{
    const ParsedTable parsed = D2TableMgr::LoadTableByText("units", "c\n0\tK\nUnitsID\tPart\n1\tM\n", 3, 2);
    EXPECT_EQ(parsed.Count(), 0u);
    EXPECT_TRUE(log.Contains("ParseTable fieldCnt null(fieldLine: 3), name: units"));
}

TEST_F(D2TableMgrTest, ABlankFieldLineIsAnError)
{
    // The field line exists but its cells trim to nothing, which gives a different message from a
    // field line not yet reached.
    const ParsedTable parsed = D2TableMgr::LoadTableByText("units", "c\n \t \n0\tK\n", 2, 3);
    EXPECT_EQ(parsed.Count(), 0u);
    EXPECT_TRUE(log.Contains("ParseTable fieldCnt <= 0, name:units"));
}

TEST_F(D2TableMgrTest, FieldNamesAreTrimmedAndOtherLayoutsWork)
{
    const ParsedTable parsed = D2TableMgr::LoadTableByText("units", "\xEF\xBB\xBF UnitsID \tPart\r\n0\tK\n", 1, 2);
    ASSERT_EQ(parsed.Count(), 1u);
    EXPECT_EQ(parsed.Find("0")->at("UnitsID"), "0");
    EXPECT_EQ(parsed.Find("0")->at("Part"), "K");
}

TEST_F(D2TableMgrTest, ASingleColumnTableTakesOneCellLines)
{
    // One cell fills the whole row here, so the rule that skips a one-cell line in a two-column
    // table must not apply.
    const ParsedTable parsed = D2TableMgr::LoadTableByText("keys", "c\nKey\nhello\nworld\n", 2, 3);
    EXPECT_EQ(parsed.Count(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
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
