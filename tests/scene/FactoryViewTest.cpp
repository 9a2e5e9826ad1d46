/*
 * Checks that the factory scene shows the bought machines plus the next one for sale, and that it
 * follows purchases. The tests look nodes up by path through Object, change the state through the
 * CurrencyMgr singleton, a button click or a sent message, and read the nodes back at once. No
 * test here steps a frame in between, so the views have to react within the call that changes the
 * state. Several checks also rely on the starting gold being below the price of every machine on
 * offer.
 */
#include "SceneTest.h"

#include "app/Send.h"
#include "app/ToolMgr.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryInfo.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/HenRoostView.h"
#include "scene/SceneComponents.h"

#include <nlohmann/json.hpp>

#include <any>
#include <string>

namespace scene_tests {
namespace {

using FactoryViewTest = SceneTest;

TEST_F(FactoryViewTest, ShowsBoughtMachinesAndTheNextOneOnly)
{
    ASSERT_NE(view, nullptr);
    // A roost node has three states: bought shows House and hides bottom, for sale shows bottom
    // and hides House, and further ahead the whole node is inactive. Roosts 1, 2 and 3 stand for
    // them in that order.
    EXPECT_TRUE(Object("EggCollect/HenRoost/Henroost_1/House")->ActiveSelf());
    EXPECT_FALSE(Object("EggCollect/HenRoost/Henroost_1/bottom")->ActiveSelf());
    EXPECT_TRUE(Object("EggCollect/HenRoost/Henroost_2")->ActiveSelf());
    EXPECT_FALSE(Object("EggCollect/HenRoost/Henroost_2/House")->ActiveSelf());
    EXPECT_TRUE(Object("EggCollect/HenRoost/Henroost_2/bottom")->ActiveSelf());
    EXPECT_FALSE(Object("EggCollect/HenRoost/Henroost_3")->ActiveSelf());
    EXPECT_TRUE(Object("EggCollect/Arms/Arm_2")->ActiveSelf());
    EXPECT_FALSE(Object("EggCollect/Arms/Arm_3")->ActiveSelf());
    EXPECT_TRUE(Object("EggCollect/Tube_head/EggPlace_1")->ActiveSelf());
    EXPECT_FALSE(Object("EggCollect/Tube_head/EggPlace_2")->ActiveSelf());
    // Before the first processing machine, eggs go into cartons; the product halls stay hidden.
    EXPECT_FALSE(Object("EggProcessing/Machine1")->ActiveSelf());
    EXPECT_TRUE(Object("EggCollect/Box_Eggs")->ActiveSelf());
    EXPECT_TRUE(Object("Car")->ActiveSelf());
    EXPECT_TRUE(Object("EggProcessing/EggProgress1")->ActiveSelf());
    EXPECT_FALSE(Object("EggProcessing/EggProgress2")->ActiveSelf());
    EXPECT_FALSE(Object("EggWhiteProcessing/EggWhiteProducts/ProteinPowder")->ActiveSelf());
}

// One machine that is for sale in a fresh factory. The child paths are relative to node, while
// nextNode is a full path like node itself.
struct UnlockCase {
    const char* node;
    model::MachineType type;
    int id;
    const char* builtChild;
    // Shown while the machine is for sale and hidden once it is bought; the test looks for the
    // same child under nextNode, so both nodes need the same layout.
    const char* lockChild;
    const char* buttonUi;   // the node holding the button's canvas
    const char* nextNode;   // shown once this one is bought
};

class UnlockButton : public SceneTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockButton, ShowsThePriceAndIsEnabledOnlyWhenAffordable)
{
    const UnlockCase& c = GetParam();
    const std::string base = c.node + std::string("/") + c.buttonUi + "/Canvas/btnUnlock";
    auto* button = Object(base)->GetComponent<engine::Button>();
    // Every type other than HenRoost is looked up among the arms, so a case of a third type needs
    // its own branch here.
    const double cost = c.type == model::MachineType::HenRoost ? Factory().HenRoostDic().at(c.id).cost
                                                                 : Factory().CollectArmDic().at(c.id).cost;
    EXPECT_EQ(Object(base + "/Text")->GetComponent<engine::Text>()->text, app::ToolMgr::Instance().ACNum(cost, false, 3));
    // Runs before any gold is set, so it holds only while the starting gold is below this price.
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_TRUE(Object(base + "/unactive")->ActiveSelf());

    // Tests both sides of the limit, which includes the price itself: at a price of 500, 499
    // leaves the button off and 500 turns it on.
    model::CurrencyMgr::Instance().SetGold(cost - 1.0);
    EXPECT_FALSE(button->IsInteractable());
    model::CurrencyMgr::Instance().SetGold(cost);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FALSE(Object(base + "/unactive")->ActiveSelf());
}

TEST_P(UnlockButton, ClickPaysAndShowsTheMachineAndTheNextOne)
{
    const UnlockCase& c = GetParam();
    // Has to come before the click, because the button is not interactable until the gold covers
    // the price.
    model::CurrencyMgr::Instance().SetGold(10000.0);
    const std::string base = c.node + std::string("/") + c.buttonUi + "/Canvas/btnUnlock";
    Object(base)->GetComponent<engine::Button>()->Click();

    // Read after the purchase, so the check below also depends on buying leaving the machine's
    // cost unchanged.
    const double cost = c.type == model::MachineType::HenRoost ? Factory().HenRoostDic().at(c.id).cost
                                                                 : Factory().CollectArmDic().at(c.id).cost;
    EXPECT_DOUBLE_EQ(model::CurrencyMgr::Instance().Gold(), 10000.0 - cost);
    EXPECT_TRUE(Object(c.node + std::string("/") + c.builtChild)->ActiveSelf());
    EXPECT_FALSE(Object(c.node + std::string("/") + c.lockChild)->ActiveSelf());
    EXPECT_TRUE(Object(c.nextNode)->ActiveSelf());
    // The next machine's button now asks for its own, higher price.
    EXPECT_TRUE(Object(c.nextNode + std::string("/") + c.lockChild)->ActiveSelf());
}

// Each case runs through both tests above. The roost's button canvas sits inside its bottom node,
// while for the arm the lock child and the button's holder are the same node.
INSTANTIATE_TEST_SUITE_P(Machines, UnlockButton, ::testing::Values(
    UnlockCase{"EggCollect/HenRoost/Henroost_2", model::MachineType::HenRoost, 2, "House", "bottom", "bottom/UnlockUI",
               "EggCollect/HenRoost/Henroost_3"},
    UnlockCase{"EggCollect/Arms/Arm_2", model::MachineType::CollectArm, 2, "Arm", "UnlockUI", "UnlockUI", "EggCollect/Arms/Arm_3"}));

TEST_F(FactoryViewTest, BuyingTheFirstProcessingMachineSwitchesTheEggLineToTheHall)
{
    model::CurrencyMgr::Instance().SetGold(10000.0);
    Object("EggProcessing/EggProgress1/NewLineUnlockUI/UnlockUI/Canvas/btnUnlock")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(Object("EggProcessing/EggProgress1/Machine")->ActiveSelf());
    EXPECT_TRUE(Object("EggProcessing/Machine1")->ActiveSelf());
    EXPECT_FALSE(Object("EggCollect/Box_Eggs")->ActiveSelf());
    EXPECT_FALSE(Object("Car")->ActiveSelf());
    EXPECT_TRUE(Object("EggProcessing/EggProgress2")->ActiveSelf());
    // The purchase opens the product hall too, under the same rule: the first product is on offer
    // and the one after it stays hidden.
    EXPECT_TRUE(Object("EggWhiteProcessing/EggWhiteProducts/ProteinPowder")->ActiveSelf());
    EXPECT_FALSE(Object("EggWhiteProcessing/EggWhiteProducts/Mask")->ActiveSelf());
}

TEST_F(FactoryViewTest, NextMachinePointerPrefersTheProcessingHall)
{
    // Zero is the answer when no machine on offer can be paid for.
    EXPECT_EQ(view->GetCanUnlockMachinePos(), engine::Vec3::Zero());
    // Either machine is affordable alone, so the result shows which kind is preferred and not
    // merely which one the gold allows.
    model::CurrencyMgr::Instance().SetGold(600.0);   // a roost (500) and a processing machine (500)
    const engine::Vec3 expected =
        engine::Camera::Main()->WorldToScreenPoint(view->eggProcessingViewDic.at(1)->transform().Position());
    EXPECT_EQ(view->GetCanUnlockMachinePos(), expected);
}

// A template without a machine's node leaves that machine out of the view maps: the pointer searches what
// the maps hold, even once it has searched them before.
TEST_F(FactoryViewTest, NextMachinePointerSkipsAMachineTheViewMapsNoLongerHold)
{
    model::CurrencyMgr::Instance().SetGold(600.0);
    const engine::Camera* camera = engine::Camera::Main();
    // This first call matters: a result remembered from it would still point at machine 1 after
    // the erase and fail the second check.
    EXPECT_EQ(view->GetCanUnlockMachinePos(),
              camera->WorldToScreenPoint(view->eggProcessingViewDic.at(1)->transform().Position()));
    // Only the view map loses the machine; the model still offers it at a price the gold covers,
    // so the pointer has to move on to roost 2.
    view->eggProcessingViewDic.erase(1);
    EXPECT_EQ(view->GetCanUnlockMachinePos(),
              camera->WorldToScreenPoint(view->henRoostViewDic.at(2)->transform().Position()));
}

TEST_F(FactoryViewTest, MessagesForAnotherFactoryChangeNothing)
{
    // The first value is the factory, the last the machine: roost 2 exists here too, so only the
    // factory number keeps this view from reacting.
    app::Send::SendMsg(app::SendType::MachineUnlock, {2, model::MachineType::HenRoost, 2});
    EXPECT_FALSE(Object("EggCollect/HenRoost/Henroost_2/House")->ActiveSelf());
    auto& manager = scene::FactoryViewMgr::Instance();
    // Asking again for a factory that already has a view returns that same view and adds no second
    // entry.
    EXPECT_EQ(manager.CreateView(Factory()), view);
    EXPECT_EQ(manager.FactoryViewDic().size(), 1u);
}

TEST_F(FactoryViewTest, StateListsTheSceneAndItsWorldTexts)
{
    nlohmann::json state;
    scene::AddSceneState(state);
    EXPECT_EQ(state["scene"]["chickensOnLine"], 0);
    EXPECT_EQ(state["scene"]["itemsInFlight"], 0);
    EXPECT_TRUE(state["scene"]["pooled"].is_object());
    // Texts are keyed by the full path from the instantiated root, unlike the paths given to
    // Object, which start below it.
    const std::string price = "Factory_1(Clone)/EggCollect/HenRoost/Henroost_2/bottom/UnlockUI/Canvas/btnUnlock/Text";
    // On a non-const json, operator[] inserts null for a missing key, so an unlisted text shows up
    // as a failed comparison and not as an exception.
    EXPECT_EQ(state["texts"][price], app::ToolMgr::Instance().ACNum(Factory().HenRoostDic().at(2).cost, false, 3));
}

}  // namespace
}  // namespace scene_tests
