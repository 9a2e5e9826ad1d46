/*
 * Loads the shipped tables through RefDataMgr and judges the result by the record maps and the
 * captured log. InitBasic does its work before it returns, shop first and units second, while Init
 * and Co_LoadGeneric are coroutines that CoDelegator starts. The maps and the pendings counter are
 * static, so they hold what the last load left behind. One test points the asset root at an empty
 * directory to see how missing tables are handled.
 */
#include "app/CoDelegator.h"
#include "engine/io/Assets.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefShop.h"
#include "refdata/RefUnits.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

using refdata::RefDataMgr;
using refdata::RefUnits;

class RefDataMgrTest : public testing_support::GameTest {
protected:
    // Gives the Info texts in the order they were logged. Comparing the whole list checks the
    // order and also that no other Info line was written.
    std::vector<std::string> InfoLines() const
    {
        std::vector<std::string> lines;
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Info)
                lines.push_back(l.text);
        return lines;
    }
};

TEST_F(RefDataMgrTest, InitBasicLoadsShopThenUnits)
{
    RefDataMgr::Instance().InitBasic();
    // The shop table loads with no records and no error. The 103 follows the shipped units table,
    // so adding a unit changes it here and in the timed load test.
    const std::vector<std::string> expected = {"LoadTable:<shop> start ...", "LoadTable:<shop> end !!! cnt:0",
                                               "LoadTable:<units> start ...", "LoadTable:<units> end !!! cnt:103"};
    EXPECT_EQ(InfoLines(), expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(refdata::RefShop::cacheMap.empty());
    ASSERT_NE(RefUnits::GetRef(0), nullptr);
    EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
    EXPECT_EQ(RefUnits::GetRef(3)->Part, "T");
}

TEST_F(RefDataMgrTest, TheShippedUnitTableRunsFromZeroWithDistinctSuffixes)
{
    RefDataMgr::Instance().InitBasic();
    std::set<std::string> parts;
    int expectedId = 0;
    for (const auto& [id, unit] : RefUnits::cacheMap) {
        // This relies on the map being walked in ascending key order, and so also finds gaps: with
        // ids 0, 1, 3 the third step would expect 2 and fail.
        EXPECT_EQ(id, expectedId++);
        EXPECT_EQ(unit.UnitsID, id);
        EXPECT_FALSE(unit.Part.empty()) << id;
        // A suffix stands right behind a number, where a digit, point or minus sign would blur the
        // end of the amount.
        EXPECT_EQ(unit.Part.find_first_of("0123456789.-"), std::string::npos) << unit.Part;
        parts.insert(unit.Part);
    }
    // The set drops repeated suffixes, so equal sizes mean that no two units share one.
    EXPECT_EQ(parts.size(), RefUnits::cacheMap.size());
}

TEST_F(RefDataMgrTest, AMissingTableIsLoggedAndStaysEmpty)
{
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto empty = std::filesystem::path(::testing::TempDir()) / ("refdata-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    engine::Assets::SetRoot(empty);
    RefDataMgr::Instance().InitBasic();
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/shop"));
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/units"));
    EXPECT_TRUE(log.Contains("LoadTable:<units> end !!! cnt:0"));
    EXPECT_TRUE(RefUnits::cacheMap.empty());
    EXPECT_EQ(RefDataMgr::pendings, 0);
    std::filesystem::remove_all(empty);
}

TEST_F(RefDataMgrTest, TheTimedInitLogsStartAndEnd)
{
    // No Step follows, so both lines must be logged before Coroutine returns. The exact list also
    // shows that no table load is logged in between.
    app::CoDelegator::Coroutine(RefDataMgr::Instance().Init());
    const std::vector<std::string> expected = {"RefDataMgr Init Start!!!", "RefDataMgr Init End!!!"};
    EXPECT_EQ(InfoLines(), expected);
}

TEST_F(RefDataMgrTest, TheTimedLoadEndsWithTheTableLoaded)
{
    bool ended = false;
    // The lambda needs a name that lives on past the call: a coroutine reaches its captures
    // through the closure object, and a temporary one would be gone when the routine resumes.
    auto load = [&]() -> engine::Routine {
        co_await RefDataMgr::Instance().Co_LoadGeneric(RefUnits::cacheMap);
        ended = true;
    };
    app::CoDelegator::Coroutine(load());
    Step(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(RefUnits::cacheMap.size(), 103u);
}

TEST_F(RefDataMgrTest, ClearTablesEmptiesEveryMap)
{
    RefDataMgr::Instance().InitBasic();
    RefDataMgr::ClearTables();
    // The shop map is empty after InitBasic anyway, so the units map is where the clearing can be
    // seen.
    EXPECT_TRUE(RefUnits::cacheMap.empty());
}

}  // namespace
