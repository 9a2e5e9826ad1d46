/*
 * Checks the score, task, shop and sign-in managers, mostly through the messages that link them.
 * Small tables given as text take the place of the game's data, and a listener records the ids
 * that are broadcast. Tables and listeners have to be ready before the managers are initialised
 * and the messages sent. Saved keys are built from a name and an id, such as "TaskComplete7".
 */
#include "app/LocalSave.h"
#include "app/Send.h"
#include "extras/ScoreMgr.h"
#include "extras/ShopMgr.h"
#include "extras/SignMgr.h"
#include "extras/TaskMgr.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefShop.h"
#include "refdata/RefTask.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

struct Ids {
    std::vector<int> seen;
    // Keeps only the first payload entry, which must exist and hold an int.
    void On(app::Payload p) { seen.push_back(std::any_cast<int>(p[0])); }
};

class StarterRecordsTest : public testing_support::GameTest {};

TEST_F(StarterRecordsTest, BestScoreIsStoredUnderItsTaskNameAndCompletesItsTask)
{
    refdata::D2TableMgr::LoadByTable(refdata::RefTask::cacheMap,
        refdata::D2TableMgr::LoadTableByText("task", "tasks\nTaskId\tTaskType\tCondition\n7\tBestScore\t100\n", 2, 3));
    Ids completed;
    app::Send::RegisterMsg(app::SendType::TaskComplete, app::BroadcastCallBack::Bind<&Ids::On>(&completed));
    extras::TaskMgr::Instance().Init();
    extras::ScoreMgr::Instance().Init();
    // Below the condition of 100, so task 7 stays open; 120 passes it. The task finds its score
    // through its type, which is also the key the score is saved under.
    extras::ScoreMgr::Instance().SetBestScore(50);
    EXPECT_TRUE(completed.seen.empty());
    extras::ScoreMgr::Instance().SetBestScore(120);
    extras::ScoreMgr::Instance().SetBestScore(130);   // a task completes once
    EXPECT_EQ(completed.seen, std::vector<int>{7});
    EXPECT_EQ(app::LocalSave::GetInt("BestScore", 0), 130);
    EXPECT_TRUE(app::LocalSave::GetBool("TaskComplete7", false));
}

TEST_F(StarterRecordsTest, ShopItemsUnlockByGoldRequestOrByTheirTask)
{
    // One item for each way to unlock: by gold request, by completing task 7, and free. `Param`
    // therefore means a task id only in the Task row.
    refdata::D2TableMgr::LoadByTable(refdata::RefShop::cacheMap,
        refdata::D2TableMgr::LoadTableByText("shop", "shop\nItemId\tUnLockType\tParam\tDesc\n1\tGold\t50\ta\n"
                                                     "2\tTask\t7\tb\n3\tNone\t0\tc\n", 2, 3));
    Ids unlocked;
    app::Send::RegisterMsg(app::SendType::UnLockItemSuccess, app::BroadcastCallBack::Bind<&Ids::On>(&unlocked));
    auto& shop = extras::ShopMgr::Instance();
    shop.Init();
    ASSERT_EQ(shop.Items().size(), 3u);
    EXPECT_TRUE(shop.Items()[2].unlocked);   // free from the start
    app::Send::SendMsg(app::SendType::TryUnLockItem, {2});   // not a gold item: nothing
    app::Send::SendMsg(app::SendType::TryUnLockItem, {1});
    // Sent by hand in place of the task manager. Item 2 unlocks because its `Param` is 7.
    app::Send::SendMsg(app::SendType::TaskComplete, {7});
    // Item 3 is missing because being free from the start is not announced as an unlock.
    EXPECT_EQ(unlocked.seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(app::LocalSave::GetBool("UnLockItemId1", false));
    EXPECT_TRUE(app::LocalSave::GetBool("NewItemId2", false));
}

TEST_F(StarterRecordsTest, SignInCountsTheDaysSinceTheLastSignIn)
{
    const long today = extras::SignMgr::Today();
    extras::SignMgr::Instance().Init();
    EXPECT_EQ(extras::SignMgr::Instance().DayDistance(), 1);   // the default: yesterday at midnight
    app::LocalSave::SetString("LastSignedTime", extras::SignMgr::DayText(today - 5));
    // A second Init on the same instance reads the saved date again and recomputes the distance.
    extras::SignMgr::Instance().Init();
    EXPECT_EQ(extras::SignMgr::Instance().DayDistance(), 5);

    struct Case { const char* text; std::optional<long> day; };
    // Days are counted from 1/1/1970 as day 0, with the month first. The time of day is dropped,
    // so 3:04:05 PM still gives 0, and an impossible date or plain words give no day at all.
    for (const Case c : {Case{"12/21/2026 12:00:00 AM", 20808}, Case{"1/1/1970 3:04:05 PM", 0},
                         Case{"13/40/2026", std::nullopt}, Case{"yesterday", std::nullopt}})
        EXPECT_EQ(extras::SignMgr::ParseDay(c.text), c.day) << c.text;
    // Writing a day uses midnight as its time, in the same form that ParseDay reads back to 20808.
    EXPECT_EQ(extras::SignMgr::DayText(20808), "12/21/2026 12:00:00 AM");
}

}  // namespace
