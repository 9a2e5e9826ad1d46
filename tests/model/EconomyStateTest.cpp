/*
 * Checks the JSON report that AddEconomyState writes from the live models: gold, income and boosts
 * at the top, then machines and upgrades for each factory. A test changes the models first and
 * calls State afterwards, since each call builds a new object that does not follow later changes.
 * Machines and upgrades are flat lists in which ids repeat between types, so Entry looks them up
 * by type and id together.
 */
#include "ModelTest.h"

#include "app/Send.h"
#include "model/EconomyState.h"
#include "model/FactoryMgr.h"
#include "refdata/RefDataMgr.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class EconomyStateTest : public model_testing::ModelTest {
protected:
    void SetUp() override
    {
        refdata::RefDataMgr::Instance().InitBasic();
        // Has to come before StartGame, which reads the saved flags. It gives the tests one open
        // processing machine while the others keep their starting state.
        SaveUnlocked("Factory_1_EggProcessing_1");
        StartGame();
    }
    static json State()
    {
        json state = json::object();
        model::AddEconomyState(state);
        return state;
    }
    // The result refers into the given list, so that list must outlive it. A missing entry throws
    // and so fails the test instead of passing as an empty value.
    static const json& Entry(const json& list, std::string_view type, int id)
    {
        for (const json& e : list)
            if (e["type"] == type && e["id"] == id)
                return e;
        throw std::out_of_range("no entry");
    }
};

TEST_F(EconomyStateTest, AFreshFactoryReportsGoldIncomeAndBoosts)
{
    const json state = State();
    EXPECT_EQ(state["gold"], 0.0);
    // A tolerance of zero demands the very same double.
    EXPECT_NEAR(state["totalPerSecondIncome"].get<double>(), model::FactoryMgr::Instance().PerSecondIncome(), 0);
    // Compares whole objects, so an additional key would fail as well. A boost that is off shows
    // its full 300 seconds.
    EXPECT_EQ(state["boosts"]["speed"], (json{{"on", false}, {"secondsLeft", 300}}));
    EXPECT_EQ(state["boosts"]["income"], (json{{"on", false}, {"secondsLeft", 300}}));
    ASSERT_EQ(state["factories"].size(), 1u);
    const json& factory = state["factories"][0];
    EXPECT_EQ(factory["id"], 1);
    EXPECT_EQ(factory["coin"], 0.0);
    EXPECT_EQ(factory["machines"].size(), 22u);
    // 27 in all. Attributes of locked machines and lines are listed too.
    EXPECT_EQ(factory["upgrades"].size(), 3u + 3 * 2 + 6 * 3);
}

TEST_F(EconomyStateTest, MachinesCarryTheirFlagsPricesAndCounters)
{
    model::EggProcessingInfo& machine = Factory().EggProcessingDic().at(1);
    machine.AddEgg();
    machine.AddExEgg();
    // The machine is idle, so the plate goes straight into processing. That is why onProcessing is
    // true below while havePlate is false.
    machine.AddPlate();
    // This line is still locked, yet its extra store takes the jar.
    Factory().EggYolkDic().at(model::EggYolkProductType::Cookie).AddExJar();
    // Copied into a variable because the object returned by State ends with this statement, while
    // the entries below refer into the list.
    const json machines = State()["factories"][0]["machines"];

    EXPECT_EQ(Entry(machines, "HenRoost", 1), (json{{"type", "HenRoost"}, {"id", 1}, {"unlocked", true},
                                                     {"cost", 100.0}, {"addInterval", 5.0}}));
    EXPECT_EQ(Entry(machines, "CollectArm", 10)["cost"], 97656250.0);
    const json& processing = Entry(machines, "EggProcessing", 1);
    EXPECT_EQ(processing["unlocked"], true);
    EXPECT_EQ(processing["eggNumber"], 1);
    EXPECT_EQ(processing["exEggNumber"], 1);
    EXPECT_EQ(processing["exMaxEggNumber"], 20);
    EXPECT_EQ(processing["onProcessing"], true);
    EXPECT_EQ(processing["onCatchEgg"], false);
    EXPECT_EQ(processing["havePlate"], false);
    EXPECT_EQ(processing["whiteCount"], 0);
    const json& cookie = Entry(machines, "EggYolkProduct", 6);
    EXPECT_EQ(cookie["unlocked"], false);
    EXPECT_EQ(cookie["jarCount"], 0);
    EXPECT_EQ(cookie["exJarNumber"], 1);
    EXPECT_EQ(cookie["price"], 1e8);
}

TEST_F(EconomyStateTest, AttributesCarryLevelValueCostAndTexts)
{
    Attribute(model::UpgradeDataType::NumberOfEggs, 1).SetLv(3);
    const json upgrades = State()["factories"][0]["upgrades"];
    const json& frequency = Entry(upgrades, "FrequencyOfChickens", 1);
    EXPECT_EQ(frequency["level"], 0);
    EXPECT_EQ(frequency["value"], 5.0);
    EXPECT_NEAR(frequency["cost"].get<double>(), 17.912, 1e-4);
    EXPECT_EQ(frequency["text"], "5s");
    EXPECT_EQ(frequency["next"], "4.5s");
    const json& eggs = Entry(upgrades, "NumberOfEggs", 1);
    EXPECT_EQ(eggs["level"], 3);
    EXPECT_EQ(eggs["text"], "5");
    // Level 3 is the last one here, so the text for the next value gives way to "Max".
    EXPECT_EQ(eggs["next"], "Max");
    EXPECT_EQ(Entry(upgrades, "EggYolkSalePrice", 6)["text"], "100M");
    EXPECT_EQ(Entry(upgrades, "ProcessingWorkProcess", 3)["next"], "+50%");
}

TEST_F(EconomyStateTest, RunningBoostsShowTheirSecondsLeft)
{
    app::Send::SendMsg(app::SendType::OpenBoost);
    // 21 steps of half a second make 10.5 seconds, which leaves 289.5 of 300. The expected 289
    // shows that the fraction is dropped, not rounded.
    Tick(21, 0.5f);
    const json boosts = State()["boosts"];
    EXPECT_EQ(boosts["speed"], (json{{"on", true}, {"secondsLeft", 289}}));
    EXPECT_EQ(boosts["income"]["on"], false);
}

}  // namespace
