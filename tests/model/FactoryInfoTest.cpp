/*
 * Checks how one factory turns its open machines and attribute levels into income per second, and
 * how its coin is rounded, capped, saved and moved into gold. Tests start the game with
 * StartGame(), change machines, levels or coin on the factory it returns, then read the factory
 * back or look at the recorded messages and log lines. Saved values have to be written before
 * StartGame(), because they are read while the game starts. The income figures follow one chain:
 * the egg flow first, then the price of what the eggs are turned into.
 */
#include "ModelTest.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "model/Money.h"

#include <gtest/gtest.h>

namespace {

using app::LocalSave;
using app::SendType;
using model::CurrencyMgr;
using model::EggWhiteProductType;
using model::EggYolkProductType;
using model::FactoryInfo;
using model::FactoryMgr;
using model::UpgradeDataType;

class FactoryInfoTest : public model_testing::ModelTest {};

// The income formula's terms for a fresh machine: P = 1.815 / 0.5 = 3.63 s per egg.
constexpr double FRESH_EGG_FLOW = 1.0 / 3.0;   // E = 2 eggs x min(1 roost, 1/3 arm) x 0.5

TEST_F(FactoryInfoTest, AFreshGameEarnsAboutThreePointThreeThreeASecond)
{
    FactoryInfo& factory = StartGame();
    EXPECT_NEAR(factory.PerSecondIncome(), 10.0 / 3.0, 1e-6);
    EXPECT_NEAR(factory.RefreshPerSecondIncome(), 10.0 / 3.0, 1e-6);
    // Single-precision steps: 3.3333335f, not 3.3333333.
    EXPECT_EQ(factory.PerSecondIncome(), static_cast<double>(3.3333335f));
}

TEST_F(FactoryInfoTest, TheIncomeFormulaFollowsWhatIsUnlocked)
{
    FactoryInfo& factory = StartGame();
    // A third of the flow, 1/3 / 3 = 1/9 a second for each of the white and yolk sides, so opening
    // processing lifts income from 3.33 to 2 x 1/9 x 100 = 22.2.
    const double q = FRESH_EGG_FLOW / 3.0;   // min(P, E) / 3 with P = 3.63 > E
    factory.EggProcessingDic().at(1).Unlock();
    EXPECT_NEAR(factory.PerSecondIncome(), 2 * q * 100, 1e-4);   // both sides sell jars for 100

    factory.EggWhiteDic().at(EggWhiteProductType::ProteinPowder).Unlock();
    EXPECT_NEAR(factory.PerSecondIncome(), 2 * q * 100, 1e-4);   // one line alone does not change the white part

    factory.EggWhiteDic().at(EggWhiteProductType::Mask).Unlock();
    // With two white lines open, the white side changes from jars to products: 12000 / 2 x 1/27 =
    // 222.2, while the yolk side still sells jars for 11.1.
    const double white = (1000.0 + 1000 + 10000) / 2 * (q / 3);
    EXPECT_NEAR(factory.PerSecondIncome(), white + q * 100, 1e-3);

    factory.EggYolkDic().at(EggYolkProductType::EggTart).Unlock();   // Mayonnaise still locked
    // One open yolk line is enough to replace the jar price: 10001000 / 27 is about 370407. A
    // float of that size moves in steps of 1/32, hence the wide tolerance.
    const double yolk = (1000.0 + 1e7) / 1 * (q / 3);
    EXPECT_NEAR(factory.PerSecondIncome(), white + yolk, 1e-1);
}

TEST_F(FactoryInfoTest, TheSlowerOfRoostsAndArmsSetsTheEggFlow)
{
    FactoryInfo& factory = StartGame();
    for (int id = 2; id <= 4; ++id)
        factory.CollectArmDic().at(id).Unlock();   // 4/3 arms a second against 1 roost
    EXPECT_NEAR(factory.PerSecondIncome(), 2 * 1.0 * 0.5 * 10, 1e-5);
    // One level adds one egg per chicken, 2 to 3, so income rises from 10 to 15 at the same
    // chicken flow.
    factory.EggCollectUpgradeData(UpgradeDataType::NumberOfEggs).Upgrade(true);
    EXPECT_NEAR(factory.PerSecondIncome(), 3 * 1.0 * 0.5 * 10, 1e-5);
}

TEST_F(FactoryInfoTest, CoinRoundsHalfToEven)
{
    FactoryInfo& factory = StartGame();
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; rounding away from
    // zero would turn 0.5 into 1.
    const std::pair<double, double> cases[] = {{2.5, 2.0}, {3.5, 4.0}, {0.5, 0.0}, {1234.49, 1234.0}, {7.0, 7.0}};
    for (const auto& [set, stored] : cases) {
        factory.SetCoin(set);
        EXPECT_EQ(factory.Coin(), stored) << set;
    }
    factory.SetCoin(10);
    factory.AddCoin(2.5);
    EXPECT_EQ(factory.Coin(), 12.0);
}

TEST_F(FactoryInfoTest, OnlyTheCurrentFactoryAnnouncesItsCoin)
{
    FactoryInfo& factory = StartGame();
    factory.SetCoin(5);
    const auto sent = bus->Of(SendType::FactoryCoinChange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[0]), 1);

    // Factory 1 is no longer the current one after this. Its coin can still be set, but the change
    // must stay silent.
    FactoryMgr::Instance().SetCurFactoryID(2);
    bus->Clear();
    factory.SetCoin(6);
    EXPECT_EQ(bus->Count(SendType::FactoryCoinChange), 0);
    EXPECT_EQ(factory.Coin(), 6.0);
}

TEST_F(FactoryInfoTest, CollectingMovesTheCoinIntoGold)
{
    FactoryInfo& factory = StartGame();
    CurrencyMgr::Instance().SetGold(40);
    factory.SetCoin(2);
    bus->Clear();
    // Gold becomes 40 + 2 = 42 and is written to the save at once, without SaveGame. Listeners
    // hear of the gold before they hear of the emptied coin.
    factory.CollectCoin();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 42.0);
    EXPECT_EQ(factory.Coin(), 0.0);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "42");
    EXPECT_EQ(bus->Sequence({SendType::GoldChange, SendType::FactoryCoinChange}),
              (std::vector<SendType>{SendType::GoldChange, SendType::FactoryCoinChange}));
}

TEST_F(FactoryInfoTest, TheCoinIsSavedOnlyWhenTheGameSaves)
{
    FactoryInfo& factory = StartGame();
    factory.SetCoin(1234567);
    // SetCoin() changes memory only, so a coin earned after the last SaveGame message does not
    // survive a restart.
    EXPECT_FALSE(LocalSave::HasKey("Factory_FACTORY_COIN_KEY1"));
    app::Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY1", ""), "1234567");
    EXPECT_EQ(Restart().Coin(), 1234567.0);
    EXPECT_EQ(FactoryInfo::GetSaveKey("X"), "Factory_X");
}

TEST_F(FactoryInfoTest, ASavedCoinThatIsNoNumberReadsAsZero)
{
    LocalSave::SetString("Factory_FACTORY_COIN_KEY1", "12,3x");
    EXPECT_EQ(StartGame().Coin(), 0.0);
    EXPECT_TRUE(log.ContainsPart("12,3x Error:"));
}

TEST_F(FactoryInfoTest, ASavedNegativeCoinReadsAsZeroWithAWarningNamingTheKey)
{
    // 300 nines make a finite double near -1e300, so the text does parse and it is the sign that
    // turns it into 0.
    LocalSave::SetString("Factory_FACTORY_COIN_KEY1", "-" + std::string(300, '9'));
    EXPECT_EQ(StartGame().Coin(), 0.0);
    EXPECT_TRUE(log.ContainsPart("Factory_FACTORY_COIN_KEY1: the saved amount -999"));
    EXPECT_TRUE(log.ContainsPart("is below zero; it reads as 0"));
}

TEST_F(FactoryInfoTest, CoinAndCollectionStayFiniteAtTheTop)
{
    LocalSave::SetString("Factory_FACTORY_COIN_KEY1", "1" + std::string(308, '0'));
    LocalSave::SetString("Gold", "1" + std::string(308, '0'));
    FactoryInfo& factory = StartGame();
    EXPECT_EQ(factory.Coin(), 1e308);
    // 1e308 + 1e308 passes the largest double, about 1.8e308, and would become infinity; the sum
    // is held at MAX_MONEY instead.
    factory.AddCoin(1e308);
    EXPECT_EQ(factory.Coin(), model::MAX_MONEY);
    // Gold already holds 1e308, so this sum is capped too. The coin is emptied all the same, and
    // what lies above the cap is lost.
    factory.CollectCoin();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), model::MAX_MONEY);
    EXPECT_EQ(factory.Coin(), 0.0);
    EXPECT_TRUE(log.ContainsPart("Coin: amount beyond the largest money"));
}

TEST_F(FactoryInfoTest, MachinesAndAttributesAreBuiltInAscendingOrder)
{
    FactoryInfo& factory = StartGame();
    const auto keys = [](const auto& map) {
        std::vector<int> out;
        for (const auto& [key, value] : map)
            out.push_back(static_cast<int>(key));
        return out;
    };
    EXPECT_EQ(keys(factory.HenRoostDic()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(keys(factory.CollectArmDic()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(keys(factory.EggCollectUpgradeDataDic()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(keys(factory.EggProcessingDic()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(keys(factory.EggWhiteDic()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(keys(factory.EggYolkDic()), (std::vector<int>{4, 5, 6}));
    for (const auto& [id, machine] : factory.EggYolkDic())
        EXPECT_EQ(machine.ID, static_cast<int>(id));
}

TEST_F(FactoryInfoTest, TheNextMachineToUnlockIsTheLowestLockedOne)
{
    FactoryInfo& factory = StartGame();
    // false asks for a locked machine, true for an open one. The result is nullptr when no machine
    // of the kind matches, so callers must check it before reading ID.
    EXPECT_EQ(factory.GetLastHenRoost(false)->ID, 2);
    EXPECT_EQ(factory.GetLastHenRoost(true)->ID, 1);
    EXPECT_EQ(factory.GetLastCollectArm(false)->ID, 2);
    EXPECT_EQ(factory.GetLastEggProcessing(false)->ID, 1);
    EXPECT_EQ(factory.GetLastEggProcessing(true), nullptr);
    EXPECT_EQ(factory.GetLastEggWhiteProduct(false)->ID, 1);
    EXPECT_EQ(factory.GetLastEggYolkProduct(false)->ID, 4);
    factory.HenRoostDic().at(2).Unlock();
    factory.HenRoostDic().at(3).Unlock();
    EXPECT_EQ(factory.GetLastHenRoost(false), nullptr);
    factory.EggYolkDic().at(EggYolkProductType::EggTart).Unlock();
    EXPECT_EQ(factory.GetLastEggYolkProduct(false)->ID, 4);
    EXPECT_EQ(factory.GetLastEggYolkProduct(true)->ID, 5);
}

TEST_F(FactoryInfoTest, AnAttributeChangeRefreshesEveryMachineOfTheKindAndAnnouncesIt)
{
    FactoryInfo& factory = StartGame();
    // What ownerId refers to depends on the type: the factory for factory-wide attributes, a
    // single machine for the others.
    struct Case {
        UpgradeDataType type;
        int ownerId;
    };
    for (const Case c : {Case{UpgradeDataType::FrequencyOfChickens, 1}, Case{UpgradeDataType::NumberOfEggs, 1},
                         Case{UpgradeDataType::ProcessingWorkProcess, 3},
                         Case{UpgradeDataType::EggYolkStorageLimit, 6}}) {
        Attribute(c.type, c.ownerId).SetLv(2);
        // Cleared after the level is set, so the one message counted below comes from
        // RefreshData().
        bus->Clear();
        factory.RefreshData(c.type);
        const auto sent = bus->Of(SendType::LineDataChange);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(std::any_cast<UpgradeDataType>(sent[0].payload[0]), c.type);
    }
    // Each level takes 0.5 s off the 5 s interval: 5 - 2 x 0.5 = 4. Locked roosts are refreshed
    // too, so they already have the right interval when they open.
    for (const auto& [id, roost] : factory.HenRoostDic())
        EXPECT_EQ(roost.addInterval, 4.0f) << id;
    EXPECT_EQ(factory.EggProcessingDic().at(3).profitSpeed, 1.0f);
    EXPECT_EQ(factory.EggProcessingDic().at(1).profitSpeed, 0.5f);
    EXPECT_EQ(factory.EggYolkDic().at(EggYolkProductType::Cookie).exMaxJarNumber, 60);
}

TEST_F(FactoryInfoTest, TheEggCollectionHintFollowsTheThreeFactoryAttributes)
{
    FactoryInfo& factory = StartGame();
    // The gold of a new game covers none of the three prices; a single affordable attribute is
    // enough to turn the hint on.
    EXPECT_FALSE(factory.CanUpgrade());
    CurrencyMgr::Instance().SetGold(18);   // FrequencyOfChickens costs 17.912, ArmWorkingSpeed 17.052
    EXPECT_TRUE(factory.CanUpgrade());
    factory.EggCollectUpgradeData(UpgradeDataType::FrequencyOfChickens).SetLv(8);
    factory.EggCollectUpgradeData(UpgradeDataType::ArmWorkingSpeed).SetLv(10);
    EXPECT_FALSE(factory.CanUpgrade());   // NumberOfEggs costs 158.24
}

TEST_F(FactoryInfoTest, OneFrameTicksRoostsArmsProcessingWhiteThenYolk)
{
    for (const char* key : {"Factory_1_EggProcessing_1", "Factory_1_EggWhiteProduct_1", "Factory_1_EggYolkProduct_4"})
        SaveUnlocked(key);
    FactoryInfo& factory = StartGame();
    model::HenRoostInfo& roost = factory.HenRoostDic().at(1);
    // The timers are filled up by hand so that the stages are all due in the same frame; the order
    // of the messages then shows the order of the updates.
    roost.addTimer = roost.addInterval;
    model::EggProcessingInfo& machine = factory.EggProcessingDic().at(1);
    machine.AddEgg();
    machine.checkCatchTimer = machine.checkCatchInterval;
    auto& white = factory.EggWhiteDic().at(EggWhiteProductType::ProteinPowder);
    auto& yolk = factory.EggYolkDic().at(EggYolkProductType::Mayonnaise);
    for (int i = 0; i < 3; ++i) {
        white.AddEggWhiteJar();
        yolk.AddEggYolkJar();
    }
    white.addTimer = white.addInterval;
    yolk.addTimer = yolk.addInterval;
    bus->Clear();
    factory.Update(1.0f);
    EXPECT_EQ(bus->Sequence({SendType::CreateChicken, SendType::CatchEgg, SendType::ProcessEggWhite,
                             SendType::ProcessEggYolk}),
              (std::vector<SendType>{SendType::CreateChicken, SendType::CatchEgg, SendType::ProcessEggWhite,
                                     SendType::ProcessEggYolk}));
}

}  // namespace
