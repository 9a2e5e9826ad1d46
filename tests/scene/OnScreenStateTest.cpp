// The state's "onScreen" member read two ways: whole, and with its buttons only (what the balance lab's bots
// read once a game second). The buttons-only reading must name the same buttons, in the same order, with the
// same paths and pressable flags, or a bot would press what a player cannot see.
#include "SceneTest.h"

#include "model/CurrencyMgr.h"
#include "scene/FactoryView.h"
#include "scene/OnScreen.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace scene_tests {

namespace {

struct OnScreenCase {
    const char* name;
    bool everythingBought;
    double gold;
};

void PrintTo(const OnScreenCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class OnScreenButtons : public SceneTest, public ::testing::WithParamInterface<OnScreenCase> {};

TEST_P(OnScreenButtons, NameTheSameButtonsAsTheWholeMemberAndLeaveTheMachinesOut)
{
    if (GetParam().everythingBought)
        BuyEverything();
    model::CurrencyMgr::Instance().SetGold(GetParam().gold);
    view->RefreshUpgradeTip();
    StepSeconds(1.0);

    nlohmann::json whole;
    scene::AddOnScreenState(whole);
    nlohmann::json buttonsOnly;
    scene::AddOnScreenButtons(buttonsOnly);

    ASSERT_TRUE(whole["onScreen"].contains("machines"));
    EXPECT_FALSE(buttonsOnly["onScreen"].contains("machines"));
    // Something to compare: a fresh factory shows buy buttons, a rich fully built one its upgrade hints.
    const char* shown = GetParam().everythingBought ? "upgradeButtons" : "buyButtons";
    EXPECT_FALSE(buttonsOnly["onScreen"][shown].empty()) << buttonsOnly.dump();
    for (const char* member : {"buyButtons", "upgradeButtons"})
        EXPECT_EQ(buttonsOnly["onScreen"][member], whole["onScreen"][member]) << member;
}

INSTANTIATE_TEST_SUITE_P(Factories, OnScreenButtons,
                         ::testing::Values(OnScreenCase{"FreshWithSomeGold", false, 1000.0},
                                           OnScreenCase{"FullyBuiltAndRich", true, 1e15}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace scene_tests
