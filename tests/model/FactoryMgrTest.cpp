/*
 * Drives the manager with messages and hand-counted frames, and checks the total income, the
 * choice of the current factory and the two timed boosts. StartGame() builds the factory and
 * registers the handlers; a test then sends a message, ticks time forward and reads the manager or
 * the recorded messages. Both boosts last 300 s, double the factory's income and can run together,
 * but only the speed boost announces a new speed.
 */
#include "ModelTest.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "model/FactoryMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::LocalSave;
using app::SendType;
using model::FactoryMgr;

class FactoryMgrTest : public model_testing::ModelTest {
protected:
    FactoryMgr& Manager() { return FactoryMgr::Instance(); }
};

TEST_F(FactoryMgrTest, TheTotalStartsFromTen)
{
    // Has to be set before Init(), which builds the factories. With none, the total is the base 10
    // alone and the current factory is null, which is not worth a warning.
    Manager().factoryNumber = 0;
    Manager().Init();
    EXPECT_EQ(Manager().PerSecondIncome(), 10.0);
    EXPECT_EQ(Manager().GetCurFactory(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(FactoryMgrTest, TheTotalAddsEveryFactory)
{
    StartGame();
    EXPECT_NEAR(Manager().PerSecondIncome(), 10.0 + 10.0 / 3.0, 1e-5);
    EXPECT_EQ(Manager().FactoryDic().size(), 1u);
}

TEST_F(FactoryMgrTest, TheCurrentFactorySurvivesARestartButTheBoostsDoNot)
{
    StartGame();
    EXPECT_EQ(Manager().CurFactoryID(), 1);
    EXPECT_FALSE(LocalSave::HasKey("CURRENT_FACTORY_ID_KEY"));
    // Choosing a factory writes the save at once and announces the change, even when that factory
    // is the current one already.
    Manager().SetCurFactoryID(1);
    EXPECT_EQ(LocalSave::GetInt("CURRENT_FACTORY_ID_KEY", 0), 1);
    const auto sent = bus->Of(SendType::FactoryChange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].payload.empty());
    EXPECT_TRUE(Manager().IsCurrntChooseFactory(1));
    EXPECT_FALSE(Manager().IsCurrntChooseFactory(2));

    app::Send::SendMsg(SendType::OpenBoost);
    app::Send::SendMsg(SendType::OpenIncomeBoost);
    // 60 frames take about 1 s off the speed boost, so the 300 read after the restart is the idle
    // value and not a boost carried over.
    Tick(60);
    Restart();
    EXPECT_EQ(Manager().CurFactoryID(), 1);
    EXPECT_FALSE(Manager().BoostOpen());
    EXPECT_FALSE(Manager().IncomeOpen());
    EXPECT_EQ(Manager().boostSpeed, 1.0f);
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 300);
}

TEST_F(FactoryMgrTest, ASavedFactoryThatDoesNotExistFallsBackToTheFirst)
{
    // There is no factory 7, so the saved id gives way to 1 and a log line says so;
    // GetCurFactory() then still has a factory to return.
    LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", 7);
    StartGame();
    ASSERT_NE(Manager().GetCurFactory(), nullptr);
    EXPECT_EQ(Manager().CurFactoryID(), 1);
    EXPECT_TRUE(log.ContainsPart("CURRENT_FACTORY_ID_KEY: saved factory 7 does not exist"));
}

// 0.5 s frames keep the single-precision clock exact, so "the first frame at 300 s" is one frame.
TEST_F(FactoryMgrTest, TheSpeedBoostReads300Then299AndEndsInTheFirstFrameAt300Seconds)
{
    StartGame();
    app::Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(Manager().BoostOpen());
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 300);
    // 299.5 s are left, and the reading drops the fraction, so it shows 299 after the first half
    // second.
    Tick(1, 0.5f);
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 299);
    // 1 + 598 frames make 299.5 s. The reading is 0 while the boost is still open, so 0 must not
    // be taken for the end; an ended boost reads 300 again.
    Tick(598, 0.5f);
    EXPECT_TRUE(Manager().BoostOpen());
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 0);   // 0.5 s left
    EXPECT_EQ(bus->Count(SendType::SpeedBoostOpen), 1);
    Tick(1, 0.5f);
    EXPECT_FALSE(Manager().BoostOpen());
    EXPECT_EQ(Manager().boostSpeed, 1.0f);
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 300);
}

TEST_F(FactoryMgrTest, TheSpeedBoostLastsFiveMinutesOfSixtiethFrames)
{
    StartGame();
    app::Send::SendMsg(SendType::OpenBoost);
    Tick(30);
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 299);
    int frames = 30;
    // The frame limit keeps the loop from hanging if the boost does not end; 300 s at 60 frames a
    // second need about 18000.
    while (Manager().BoostOpen() && frames < 20000) {
        Tick();
        ++frames;
    }
    // Summing 1/60 in single precision drifts by a few frames over 18000.
    EXPECT_GE(frames * static_cast<double>(FRAME), 300.0 - 1e-3);
    EXPECT_LE(frames * static_cast<double>(FRAME), 300.0 + 4 * FRAME);
}

TEST_F(FactoryMgrTest, StartingAndEndingTheSpeedBoostAnnounceSpeedThenTimer)
{
    StartGame();
    const double income = Manager().GetCurFactory()->PerSecondIncome();
    app::Send::SendMsg(SendType::OpenBoost);
    EXPECT_EQ(Manager().boostSpeed, 2.0f);
    EXPECT_NEAR(Manager().GetCurFactory()->PerSecondIncome(), 2 * income, 1e-9);
    // The boost doubles what the factory earns but not the base: 10 + 2 x 10/3 is about 16.67.
    EXPECT_NEAR(Manager().PerSecondIncome(), 10 + 2 * income, 1e-9);
    // 600 x 0.5 s reach the full 300 s, so one start and one end are recorded. Each sends the new
    // speed before the open or closed state.
    Tick(600, 0.5f);
    const auto sequence = bus->Sequence({SendType::RefreshSpeed, SendType::SpeedBoostOpen});
    EXPECT_EQ(sequence, (std::vector<SendType>{SendType::RefreshSpeed, SendType::SpeedBoostOpen,
                                               SendType::RefreshSpeed, SendType::SpeedBoostOpen}));
    const auto speeds = bus->Of(SendType::RefreshSpeed);
    const auto opens = bus->Of(SendType::SpeedBoostOpen);
    EXPECT_EQ(std::any_cast<float>(speeds[0].payload[0]), 2.0f);
    EXPECT_EQ(std::any_cast<float>(speeds[1].payload[0]), 1.0f);
    EXPECT_TRUE(std::any_cast<bool>(opens[0].payload[0]));
    EXPECT_FALSE(std::any_cast<bool>(opens[1].payload[0]));
    EXPECT_NEAR(Manager().GetCurFactory()->PerSecondIncome(), income, 1e-9);
}

TEST_F(FactoryMgrTest, ABoostStartedWhileOneRunsStartsAgainWithoutEnding)
{
    StartGame();
    app::Send::SendMsg(SendType::OpenBoost);
    // 200 s are used and 100 s are left; the second start sets the clock back to 300 instead of
    // adding up to 400.
    Tick(400, 0.5f);
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 100);
    app::Send::SendMsg(SendType::OpenBoost);
    EXPECT_EQ(Manager().GetSpeedBoostTime(), 300);
    EXPECT_EQ(Manager().boostSpeed, 2.0f);
    // One frame short of the new 300 s. Both recorded messages carry true, so no end was announced
    // in between.
    Tick(599, 0.5f);
    EXPECT_TRUE(Manager().BoostOpen());
    const auto opens = bus->Of(SendType::SpeedBoostOpen);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(opens[1].payload[0]));
}

TEST_F(FactoryMgrTest, TheIncomeBoostDoublesIncomeForFiveMinutes)
{
    StartGame();
    const double income = Manager().GetCurFactory()->PerSecondIncome();
    app::Send::SendMsg(SendType::OpenIncomeBoost);
    EXPECT_TRUE(Manager().IncomeOpen());
    EXPECT_EQ(Manager().incomeBoostMul, 2.0f);
    EXPECT_NEAR(Manager().GetCurFactory()->PerSecondIncome(), 2 * income, 1e-9);
    EXPECT_EQ(Manager().GetIncomeBoostTime(), 300);
    Tick(1, 0.5f);
    EXPECT_EQ(Manager().GetIncomeBoostTime(), 299);
    Tick(598, 0.5f);
    EXPECT_TRUE(Manager().IncomeOpen());
    Tick(1, 0.5f);
    EXPECT_FALSE(Manager().IncomeOpen());
    EXPECT_EQ(Manager().incomeBoostMul, 1.0f);
    const auto opens = bus->Of(SendType::IncomeBoostOpen);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(opens[0].payload[0]));
    EXPECT_FALSE(std::any_cast<bool>(opens[1].payload[0]));
    EXPECT_EQ(bus->Count(SendType::RefreshSpeed), 0);
}

TEST_F(FactoryMgrTest, BothBoostsRunIndependentlyAndMultiply)
{
    StartGame();
    const double income = Manager().GetCurFactory()->PerSecondIncome();
    app::Send::SendMsg(SendType::OpenBoost);
    // The income boost starts 100 s after the speed boost. Another 200 s later the speed boost
    // ends and income has 100 s left, so the factor drops from 2 x 2 = 4 to 2.
    Tick(200, 0.5f);
    app::Send::SendMsg(SendType::OpenIncomeBoost);
    EXPECT_NEAR(Manager().GetCurFactory()->PerSecondIncome(), 4 * income, 1e-9);
    Tick(400, 0.5f);
    EXPECT_FALSE(Manager().BoostOpen());
    EXPECT_TRUE(Manager().IncomeOpen());
    EXPECT_EQ(Manager().GetIncomeBoostTime(), 100);
    EXPECT_NEAR(Manager().GetCurFactory()->PerSecondIncome(), 2 * income, 1e-9);
}

TEST_F(FactoryMgrTest, UpgradesAndUnlocksRefreshTheFactoryAndTheTotal)
{
    StartGame();
    model::FactoryInfo& factory = *Manager().GetCurFactory();
    Attribute(model::UpgradeDataType::FrequencyOfChickens, 1).Upgrade(true);
    for (const auto& [id, roost] : factory.HenRoostDic())
        EXPECT_EQ(roost.addInterval, 4.5f);   // refreshed by the handler
    // With arm 3 as well, the arms catch 3 x 1/3 = 1 a second, less than the 5 / 4.5 = 1.11
    // chickens let out. The factory then earns about 10 and the total is about 20.
    factory.CollectArmDic().at(2).Unlock();
    factory.CollectArmDic().at(3).Unlock();
    const double expected = 10.0 + factory.PerSecondIncome();
    EXPECT_EQ(Manager().PerSecondIncome(), expected);
    EXPECT_GT(expected, 10.0 + 10.0 / 3.0);
}

TEST_F(FactoryMgrTest, SavingWritesEveryFactorysCoin)
{
    StartGame();
    Manager().GetCurFactory()->SetCoin(99);
    app::Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "99");
}

TEST_F(FactoryMgrTest, AMalformedPayloadIsReportedAndIgnored)
{
    StartGame();
    // One payload starts with a string and the other is empty. Both are logged and dropped,
    // without an exception and without refreshing machine data.
    app::Send::SendMsg(SendType::UpgradeDataChange, {std::string("1"), 2});
    app::Send::SendMsg(SendType::MachineUnlock, {});
    EXPECT_TRUE(log.ContainsPart("FactoryMgr.OnUpgradeDataChange: the payload is not"));
    EXPECT_TRUE(log.ContainsPart("FactoryMgr.OnMachineUnlock: the payload is not"));
    EXPECT_EQ(bus->Count(SendType::LineDataChange), 0);
}

TEST_F(FactoryMgrTest, ClearUnregistersTheHandlers)
{
    StartGame();
    // After Clear() messages no longer reach the manager; InitMsg() registers the handlers again,
    // and the same message then works.
    Manager().Clear();
    app::Send::SendMsg(SendType::OpenBoost);
    EXPECT_FALSE(Manager().BoostOpen());
    Manager().InitMsg();
    app::Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(Manager().BoostOpen());
}

}  // namespace
