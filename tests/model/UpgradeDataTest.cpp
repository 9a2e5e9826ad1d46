/*
 * Checks upgrade attributes: what the next level costs, what value a level gives, how that value
 * is shown, and how levels are paid for, saved and loaded. The value is baseProfit + level x
 * profit, and the cost grows with the level through a power of ten. Most tests run on a game
 * started in SetUp and move the level with SetLv or Upgrade. The save tests start the game
 * themselves, because a level has to be in the store before the factory is built to be read.
 */
#include "ModelTest.h"

#include "app/LocalSave.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "model/Money.h"
#include "model/UpgradeData.h"
#include "refdata/RefDataMgr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::LocalSave;
using app::SendType;
using model::CurrencyMgr;
using model::UpgradeData;
using model::UpgradeDataType;
using T = UpgradeDataType;

class UpgradeDataTest : public model_testing::ModelTest {
protected:
    void SetUp() override { StartGame(); }
};

struct CostCase {
    UpgradeDataType type;
    int id, level;
    double cost;
};

// The fixture already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UpgradeCost : public UpgradeDataTest, public ::testing::WithParamInterface<CostCase> {};

// With a = 2 x (level + 1) x baseMul x grindrate, the cost is baseCost x 10^(whole part of a) x (1
// + fraction of a). FrequencyOfChickens at level 1 has a = 4 x 0.43 x 0.92 = 1.5824, so it costs
// 10 x 10 x 1.5824 = 158.24. The tolerance is relative because costs span many orders of magnitude
// and the factors are floats.
TEST_P(UpgradeCost, FollowsTheTenfoldPowerStepAndTheLinearFraction)
{
    const CostCase c = GetParam();
    UpgradeData& data = Attribute(c.type, c.id);
    data.SetLv(c.level);
    EXPECT_NEAR(data.GetCost(), c.cost, c.cost * 1e-6) << ToString(c.type) << " level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(CostTable, UpgradeCost, ::testing::Values(
    CostCase{T::FrequencyOfChickens, 1, 0, 17.912}, CostCase{T::FrequencyOfChickens, 1, 1, 158.24},
    CostCase{T::FrequencyOfChickens, 1, 7, 13296000.0}, CostCase{T::ProcessingStorageLimit, 1, 0, 85.26},
    CostCase{T::ProcessingWorkProcess, 2, 0, 27.224}, CostCase{T::NumberOfEggs, 1, 0, 158.24},
    CostCase{T::NumberOfEggs, 1, 2, 174720.0}, CostCase{T::ArmWorkingSpeed, 1, 0, 17.052},
    CostCase{T::EggWhiteStorageLimit, 2, 3, 221520.0}, CostCase{T::EggYolkSalePrice, 5, 0, 1619200.0}));

struct SettingsCase {
    UpgradeDataType type;
    int id, maxLevel;
    float profit, baseProfit;
    int baseCost;
    float grindrate;
};

TEST_F(UpgradeDataTest, EachKindAppliesItsOwnCurve)
{
    for (const SettingsCase c : {
             SettingsCase{T::FrequencyOfChickens, 1, 8, -0.5f, 5, 10, 0.92f},
             SettingsCase{T::NumberOfEggs, 1, 3, 1, 2, 10, 1.84f},
             SettingsCase{T::ArmWorkingSpeed, 1, 10, 0.05f, 0, 10, 0.82f},
             SettingsCase{T::ProcessingStorageLimit, 3, 9, 20, 20, 50, 0.82f},
             SettingsCase{T::ProcessingWorkProcess, 3, 20, 0.5f, 0, 20, 0.42f},
             SettingsCase{T::EggWhiteStorageLimit, 3, 9, 20, 20, 15000, 0.72f},
             SettingsCase{T::EggYolkStorageLimit, 5, 9, 20, 20, 1500000, 0.72f},
             SettingsCase{T::ProductWorkProcess, 6, 20, 0.05f, 0, 10000000, 0.72f},
             SettingsCase{T::EggWhiteSalePrice, 1, 10, 100, 1000, 100, 0.72f},
             SettingsCase{T::EggYolkSalePrice, 5, 10, 1000000, 10000000, 1000000, 0.72f},
         }) {
        const UpgradeData& data = Attribute(c.type, c.id);
        SCOPED_TRACE(std::string(ToString(c.type)) + " " + std::to_string(c.id));
        EXPECT_EQ(data.MaxLevel, c.maxLevel);
        EXPECT_EQ(data.profit, c.profit);
        EXPECT_EQ(data.baseProfit, c.baseProfit);
        EXPECT_EQ(data.baseCost, c.baseCost);
        EXPECT_EQ(data.grindrate, c.grindrate);
        EXPECT_EQ(data.basePow, 10);
        EXPECT_EQ(data.baseMul, 0.43f);
    }
}

struct RangeCase {
    UpgradeDataType type;
    int id;
    float atZero, atMax;
};

// FrequencyOfChickens is the one kind here that falls as it rises in level: 5 - 8 x 0.5 = 1 at the
// cap. ProcessingStorageLimit goes the other way, 20 + 9 x 20 = 200.
TEST_F(UpgradeDataTest, ValuesRunFromLevelZeroToTheCap)
{
    for (const RangeCase c : {RangeCase{T::FrequencyOfChickens, 1, 5, 1}, RangeCase{T::NumberOfEggs, 1, 2, 5},
                              RangeCase{T::ArmWorkingSpeed, 1, 0, 0.5f}, RangeCase{T::ProcessingStorageLimit, 1, 20, 200},
                              RangeCase{T::ProcessingWorkProcess, 1, 0, 10}, RangeCase{T::ProductWorkProcess, 4, 0, 1},
                              RangeCase{T::EggWhiteSalePrice, 2, 10000, 20000},
                              RangeCase{T::EggYolkSalePrice, 6, 100000000, 200000000}}) {
        UpgradeData& data = Attribute(c.type, c.id);
        // Gives the level-zero value only because the game is fresh and the level is still 0.
        EXPECT_FLOAT_EQ(data.GetProfit(0), c.atZero) << ToString(c.type);
        data.SetLv(data.MaxLevel);
        EXPECT_FLOAT_EQ(data.GetProfit(0), c.atMax) << ToString(c.type);
    }
}

// An argument of 0 stands for the current level, here 4, which gives 5 - 4 x 0.5 = 3; a nonzero
// argument names the level itself. Once the level has been raised, the value of level zero can't
// be asked for this way.
TEST_F(UpgradeDataTest, ProfitOfZeroMeansTheCurrentLevel)
{
    UpgradeData& data = Attribute(T::FrequencyOfChickens, 1);
    data.SetLv(4);
    EXPECT_EQ(data.GetProfit(0), 3.0f);
    EXPECT_EQ(data.GetProfit(2), 4.0f);
    EXPECT_EQ(data.GetProfitStr(0), "3s");
    EXPECT_EQ(data.GetProfitStr(1), "4.5s");
}

struct TextCase {
    UpgradeDataType type;
    int id, level;
    const char* text;
};

class UpgradeText : public UpgradeDataTest, public ::testing::WithParamInterface<TextCase> {
protected:
    // The override replaces the base SetUp, so it has to call it; without a started game Attribute
    // has no factory to look in.
    void SetUp() override
    {
        UpgradeDataTest::SetUp();
        refdata::RefDataMgr::Instance().InitBasic();
    }
};

TEST_P(UpgradeText, FormatsTheValueByKind)
{
    const TextCase c = GetParam();
    UpgradeData& data = Attribute(c.type, c.id);
    data.SetLv(c.level);
    EXPECT_EQ(data.GetProfitStr(0), c.text) << ToString(c.type) << " level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(ValueTexts, UpgradeText, ::testing::Values(
    TextCase{T::FrequencyOfChickens, 1, 0, "5s"}, TextCase{T::FrequencyOfChickens, 1, 1, "4.5s"},
    TextCase{T::FrequencyOfChickens, 1, 8, "1s"}, TextCase{T::NumberOfEggs, 1, 3, "5"},
    TextCase{T::ArmWorkingSpeed, 1, 0, "+0%"}, TextCase{T::ArmWorkingSpeed, 1, 1, "+5%"},
    TextCase{T::ArmWorkingSpeed, 1, 10, "+50%"}, TextCase{T::ProcessingWorkProcess, 1, 1, "+50%"},
    TextCase{T::ProcessingWorkProcess, 1, 20, "+1000%"}, TextCase{T::ProductWorkProcess, 2, 3, "+15%"},
    TextCase{T::ProcessingStorageLimit, 2, 9, "200"}, TextCase{T::EggWhiteStorageLimit, 1, 4, "100"},
    TextCase{T::EggYolkStorageLimit, 4, 0, "20"}, TextCase{T::EggWhiteSalePrice, 1, 0, "1K"},
    TextCase{T::EggWhiteSalePrice, 1, 1, "1.1K"}, TextCase{T::EggWhiteSalePrice, 3, 5, "150K"},
    TextCase{T::EggYolkSalePrice, 4, 1, "1.1M"}, TextCase{T::EggYolkSalePrice, 6, 10, "200M"}));

TEST_F(UpgradeDataTest, AFreshGameShowsLevelZeroAndTheNextLevel)
{
    const UpgradeData& data = Attribute(T::FrequencyOfChickens, 1);
    EXPECT_EQ(data.Lv(), 0);
    EXPECT_EQ(data.GetProfitStr(0), "5s");
    EXPECT_EQ(data.GetNextLvProfitStr(), "4.5s");
    EXPECT_EQ(data.GetLvProgress(), 0.0f);
}

TEST_F(UpgradeDataTest, AtTheCapNothingMoreIsOffered)
{
    UpgradeData& data = Attribute(T::NumberOfEggs, 1);
    data.SetLv(3);
    // Gold is plentiful, so the refusal can come only from the cap.
    CurrencyMgr::Instance().SetGold(1e15);
    EXPECT_TRUE(data.IsMax());
    EXPECT_FALSE(data.CanUpgrade());
    EXPECT_EQ(data.GetNextLvProfitStr(), "Max");
    EXPECT_EQ(data.CanFreeUpgradeCount(), 0);
    EXPECT_EQ(data.GetLvProgress(), 1.0f);
}

TEST_F(UpgradeDataTest, AffordabilityDecidesBetweenPaidAndFreeLevels)
{
    UpgradeData& data = Attribute(T::FrequencyOfChickens, 1);   // costs 17.912
    CurrencyMgr::Instance().SetGold(17);
    EXPECT_FALSE(data.CanUpgrade());
    // A free level is offered just when gold falls short of the price; at 18 the paid upgrade
    // takes its place and the count drops to 0.
    EXPECT_EQ(data.CanFreeUpgradeCount(), 1);
    CurrencyMgr::Instance().SetGold(18);
    EXPECT_TRUE(data.CanUpgrade());
    EXPECT_EQ(data.CanFreeUpgradeCount(), 0);
}

TEST_F(UpgradeDataTest, GoldEqualToAWholeCostIsEnough)
{
    UpgradeData& data = Attribute(T::FrequencyOfChickens, 1);
    // a = 2 x 0.5 x 1 = 1: cost 10 x 10 x 1 = 100.
    data.baseMul = 0.5f;
    data.grindrate = 1.0f;
    // The halves and ones chosen above are exact in binary, so the cost is exactly 100 and the
    // test can sit right on the boundary.
    ASSERT_EQ(data.GetCost(), 100.0);
    CurrencyMgr::Instance().SetGold(100);
    EXPECT_TRUE(data.CanUpgrade());
    CurrencyMgr::Instance().SetGold(99);
    EXPECT_FALSE(data.CanUpgrade());
}

TEST_F(UpgradeDataTest, ThePaidUpgradePaysSavesRefreshesAndAnnounces)
{
    CurrencyMgr::Instance().SetGold(1000);
    UpgradeData& data = Attribute(T::NumberOfEggs, 1);
    const double cost = data.GetCost();
    const double incomeBefore = Factory().PerSecondIncome();
    // Drops the messages from setting the gold, so the order checked below comes from the upgrade
    // alone.
    bus->Clear();
    data.Upgrade(false);
    // Gold is kept as a whole number: 1000 - 158.24 = 841.76 becomes 842.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), std::nearbyint(1000 - cost));
    EXPECT_EQ(data.Lv(), 1);
    // The default of -1 tells a missing key apart from a stored level.
    EXPECT_EQ(LocalSave::GetInt("Factory_1_UpgradeLv_NumberOfEggs_1", -1), 1);
    EXPECT_GT(Factory().PerSecondIncome(), incomeBefore);   // three eggs a chicken instead of two
    // The payment is announced before the new level.
    EXPECT_EQ(bus->Sequence({SendType::GoldChange, SendType::UpgradeDataChange}),
              (std::vector<SendType>{SendType::GoldChange, SendType::UpgradeDataChange}));
    const auto sent = bus->Of(SendType::UpgradeDataChange);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].payload.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[0]), 1);
    EXPECT_EQ(std::any_cast<UpgradeDataType>(sent[0].payload[1]), T::NumberOfEggs);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[2]), 1);
}

TEST_F(UpgradeDataTest, AFreeUpgradeLeavesGoldAlone)
{
    CurrencyMgr::Instance().SetGold(5);
    UpgradeData& data = Attribute(T::ProcessingWorkProcess, 2);
    bus->Clear();
    data.Upgrade(true);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 5.0);
    EXPECT_EQ(bus->Count(SendType::GoldChange), 0);
    EXPECT_EQ(data.Lv(), 1);
    const auto sent = bus->Of(SendType::UpgradeDataChange);
    ASSERT_EQ(sent.size(), 1u);
    // The last payload entry is the attribute's id, not its level: here the id is 2 while the
    // level is 1.
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[2]), 2);
}

TEST_F(UpgradeDataTest, ResetAllPutsTheLevelBackToZeroInTheStore)
{
    UpgradeData& data = Attribute(T::ArmWorkingSpeed, 1);
    data.SetLv(6);
    data.ResetAll();
    EXPECT_EQ(data.Lv(), 0);
    // Reading 0 and not the default -1 shows that the reset writes the level and does not merely
    // remove the key.
    EXPECT_EQ(LocalSave::GetInt("Factory_1_UpgradeLv_ArmWorkingSpeed_1", -1), 0);
}

TEST_F(UpgradeDataTest, IconsAreNamedByKindAndSalePricesByLine)
{
    struct Case {
        UpgradeDataType type;
        int id;
        const char* icon;
    };
    for (const Case c : {Case{T::FrequencyOfChickens, 1, "icon_House"}, Case{T::NumberOfEggs, 1, "icon_Eggs"},
                         Case{T::ArmWorkingSpeed, 1, "icon_catch"}, Case{T::ProcessingStorageLimit, 1, "icon_eggsLimit"},
                         Case{T::ProcessingWorkProcess, 2, "icon_steps"}, Case{T::ProductWorkProcess, 5, "icon_steps"},
                         Case{T::EggWhiteStorageLimit, 1, "icon_WhiteJar"}, Case{T::EggYolkStorageLimit, 4, "icon_YolkJar"},
                         Case{T::EggWhiteSalePrice, 1, "whiteUP_1"}, Case{T::EggWhiteSalePrice, 3, "whiteUP_3"},
                         Case{T::EggYolkSalePrice, 4, "yolkUP_1"}, Case{T::EggYolkSalePrice, 6, "yolkUP_3"}})
        EXPECT_EQ(Attribute(c.type, c.id).GetIconName(), c.icon) << ToString(c.type) << " " << c.id;
}

// ---- save keys and bad saves ----

class UpgradeDataSaveTest : public model_testing::ModelTest {};

TEST_F(UpgradeDataSaveTest, TheKeyUsesTheKindsName)
{
    SaveLevel(T::NumberOfEggs, 1, 2);
    StartGame();
    EXPECT_EQ(Attribute(T::NumberOfEggs, 1).GetSaveKey(), "Factory_1_UpgradeLv_NumberOfEggs_1");
    // Two saved levels on top of the base of 2 eggs give 4.
    EXPECT_EQ(Attribute(T::NumberOfEggs, 1).GetProfit(0), 4.0f);
    EXPECT_EQ(Attribute(T::ProcessingStorageLimit, 2).GetSaveKey(), "Factory_1_UpgradeLv_ProcessingStorageLimit_2");
    EXPECT_EQ(Attribute(T::EggYolkSalePrice, 5).GetSaveKey(), "Factory_1_UpgradeLv_EggYolkSalePrice_5");
}

TEST_F(UpgradeDataSaveTest, BuildingReadsButWritesNoLevel)
{
    StartGame();
    // A key appears only once a level is set, so starting a game leaves the store without one.
    EXPECT_FALSE(LocalSave::HasKey("Factory_1_UpgradeLv_FrequencyOfChickens_1"));
}

TEST_F(UpgradeDataSaveTest, SavedLevelsOutsideTheRangeAreClampedWithAWarningNamingTheKey)
{
    struct Case {
        UpgradeDataType type;
        int id, saved, read;
        bool warned;
    };
    // The cases lie beyond both ends and exactly on them: 9 is one above the cap of 8, and -2 is
    // below zero. Levels 10 and 0 are valid limits and must load without a warning.
    const Case cases[] = {{T::FrequencyOfChickens, 1, 9, 8, true}, {T::NumberOfEggs, 1, -2, 0, true},
                          {T::ProcessingWorkProcess, 3, 1000000, 20, true}, {T::ArmWorkingSpeed, 1, 10, 10, false},
                          {T::EggWhiteSalePrice, 2, 0, 0, false}};
    for (const Case& c : cases)
        SaveLevel(c.type, c.id, c.saved);
    StartGame();
    for (const Case& c : cases) {
        const UpgradeData& data = Attribute(c.type, c.id);
        EXPECT_EQ(data.Lv(), c.read) << data.GetSaveKey();
        EXPECT_EQ(log.ContainsPart(data.GetSaveKey() + ": saved level"), c.warned) << data.GetSaveKey();
        EXPECT_TRUE(std::isfinite(data.GetCost()));
    }
}

TEST_F(UpgradeDataSaveTest, AKindOutsideTheTableKeepsTheDefaults)
{
    model::FactoryInfo& factory = StartGame();
    // 42 matches no known kind, so no settings are applied and the member defaults remain. The
    // value text is then empty and the icon is the one ArmWorkingSpeed uses.
    const UpgradeData data(factory, static_cast<UpgradeDataType>(42), 1);
    EXPECT_EQ(data.MaxLevel, 10);
    EXPECT_EQ(data.profit, 1.0f);
    EXPECT_EQ(data.baseProfit, 0.0f);
    EXPECT_EQ(data.baseCost, 10);
    EXPECT_EQ(data.grindrate, 1.0f);
    EXPECT_EQ(data.GetProfitStr(0), "");
    EXPECT_EQ(data.GetIconName(), "icon_catch");
}

TEST_F(UpgradeDataSaveTest, APriceFarPastTheCapStaysFinite)
{
    StartGame();
    UpgradeData& data = Attribute(T::EggYolkSalePrice, 6);
    // SetLv is not held to the cap of 10, so the cost has to cope with any level. Here a = 2 x 401
    // x 0.43 x 0.72, about 248, which a double can still hold.
    data.SetLv(400);
    EXPECT_TRUE(std::isfinite(data.GetCost()));
    // A double ends near 1.8 x 10^308, so this power would become infinity; the cost stops at
    // MAX_MONEY.
    data.SetLv(1000);   // ten to the 619th
    EXPECT_EQ(data.GetCost(), model::MAX_MONEY);
    // Doubling this level goes past the range of a 32-bit int, so a wrapped exponent would show up
    // as a price below the maximum.
    data.SetLv(2000000000);
    EXPECT_EQ(data.GetCost(), model::MAX_MONEY);
}

}  // namespace
