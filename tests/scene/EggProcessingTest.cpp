#include "SceneTest.h"

#include "ads/IAdService.h"
#include "ads/MyAdManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/EggProcessingInfo.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/EggProcessingView.h"
#include "scene/FactoryView.h"
#include "scene/FxEarnProxy.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"

#include <limits>
#include <string>

namespace scene_tests {
namespace {

using model::EggProcessingInfo;
using scene::EggProcessingView;
using scene::ProductView;

// Processing machine 1 bought (the egg line then ends in the processing hall), nothing else.
class EggProcessingTest : public SceneTest {
protected:
    // The base fixture is complete by now, so the factory exists and can be bought from. The coin
    // is zeroed after the purchase, which lets the tests compare it with absolute amounts.
    EggProcessingTest()
    {
        ads::MyAdManager::SetService(&ads);
        Buy(1);
        Factory().SetCoin(0.0);
    }
    // The body runs before the ads member is destroyed, so the manager is not left with a pointer
    // to a dead service.
    ~EggProcessingTest() override { ads::MyAdManager::SetService(nullptr); }

    void Buy(int id)
    {
        Info(id).Unlock();
        Step();
    }
    EggProcessingInfo& Info(int id) const { return Factory().EggProcessingDic().at(id); }
    EggProcessingView& Machine(int id) const { return *view->eggProcessingViewDic.at(id); }
    // The machines only store what arrives: no catch starts.
    void HoldCatches()
    {
        for (auto& [id, info] : Factory().EggProcessingDic())
            info.checkCatchInterval = std::numeric_limits<float>::max();
    }
    // An egg at the processing hall's entry, sent on as the egg line does.
    void SendEggs(int count)
    {
        for (int i = 0; i < count; ++i) {
            ProductView* egg = view->GetProductView("Egg");
            egg->transform().SetPosition(view->eggProcessingEnterPoint->Position());
            view->EggToEggProcessing(egg);
        }
    }
    bool ItemsLanded() const { return view->productViews.empty(); }
    int ItemsNamed(const std::string& name) const
    {
        int count = 0;
        for (const ProductView* item : view->productViews)
            count += item->gameObject->name == name + "(Clone)" ? 1 : 0;
        return count;
    }
    // The text of the earn text shown last (the newest is the last active child of the factory's object).
    std::string NewestEarnText() const
    {
        std::string text;
        for (engine::Transform* child : view->transform().Children())
            if (auto* fx = child->gameObject->GetComponent<scene::FxEarnProxy>(); fx && child->gameObject->ActiveSelf())
                text = fx->txtEarn ? fx->txtEarn->text : "";
        return text;
    }
    static int Shown(const std::vector<engine::GameObject*>& list)
    {
        int count = 0;
        for (const engine::GameObject* go : list)
            count += go->ActiveSelf() ? 1 : 0;
        return count;
    }

    CountingAdService ads;
};

TEST_F(EggProcessingTest, EggsFillTheEggBoxThenTheExtraCartons)
{
    HoldCatches();
    EggProcessingView& machine = Machine(1);
    ASSERT_GE(machine.eggList.size(), 9u);
    SendEggs(12);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));

    EXPECT_EQ(Info(1).eggNumber, 9);
    EXPECT_EQ(Shown(machine.eggList), 9);
    EXPECT_EQ(Info(1).exEggNumber, 3);
    EXPECT_EQ(machine.extra.earn, 30.0);
    EXPECT_EQ(Shown(machine.extra.itemList), 3);
    EXPECT_TRUE(machine.extra.itemList[2]->ActiveSelf());
    EXPECT_EQ(machine.extra.txtDesc->text, "3/20");
    EXPECT_EQ(Factory().Coin(), 0.0);   // extra eggs pay only when collected
}

TEST_F(EggProcessingTest, AFullExtraStoreShowsMaxAndLosesFurtherEggs)
{
    HoldCatches();
    EggProcessingView& machine = Machine(1);
    Info(1).eggNumber = 9;
    Info(1).exEggNumber = 19;
    machine.extra.earn = 190.0;
    SendEggs(3);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));

    EXPECT_EQ(Info(1).exEggNumber, 20);
    EXPECT_EQ(machine.extra.earn, 200.0);
    EXPECT_EQ(machine.extra.txtDesc->text, "Max");
    EXPECT_TRUE(machine.animEx->Enabled());
}

TEST_F(EggProcessingTest, CatchPlateAndProcessingRunAtTheModelsTimings)
{
    EggProcessingView& machine = Machine(1);
    Info(1).eggNumber = 1;
    // The count was written straight into the model, so the shown eggs must be brought in line by
    // hand.
    machine.RefreshEgg();
    const float speed = Info(1).profitSpeed;   // 0.5 at level 0, no boost

    // The first catch attempt comes after the model's interval; the arm takes the egg from the box.
    double t = 0.0;
    // The condition adds one FRAME to t at each check, which turns the number of checks into
    // elapsed time. The tolerance of three frames below absorbs the rounding to whole frames.
    ASSERT_TRUE(StepUntil([&] { t += FRAME; return machine.animCatchArm->TriggerCount("Catch") == 1; }, 5.0));
    // Dividing by the speed stretches the wait: at 0.5 it lasts twice the model's interval.
    EXPECT_NEAR(t, Info(1).checkCatchInterval / speed, 3 * FRAME);
    EXPECT_EQ(Info(1).eggNumber, 0);

    // The catch takes the model's catch time, then the plate leaves for the machine.
    t = 0.0;
    ASSERT_TRUE(StepUntil([&] { t += FRAME; return ItemsNamed("plateProcess") == 1; }, 5.0));
    EXPECT_NEAR(t, Info(1).catchTime / speed, 3 * FRAME);
    EXPECT_EQ(Shown(machine.eggList), 0);
    EXPECT_EQ(machine.trashCount, 0);   // the shell is still in the arm

    // The plate's arrival starts processing; the animation splits the egg into the bowls.
    ASSERT_TRUE(StepUntil([&] { return machine.animYolkArm->TriggerCount("YolkCatch") == 1; }, 5.0));
    EXPECT_TRUE(Info(1).onProcessing);
    // The machine holds the plate from its arrival until "YolkPut", then drops the pointer, and no
    // plate is left among the items in flight.
    EXPECT_NE(machine.plate, nullptr);
    EXPECT_TRUE(machine.productPlate->gameObject->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return machine.animYolkArm->TriggerCount("YolkPut") == 1; }, 5.0));
    EXPECT_EQ(machine.plate, nullptr);
    EXPECT_EQ(ItemsNamed("plateProcess"), 0);
    EXPECT_FALSE(machine.eggYolk->gameObject->ActiveSelf());
    EXPECT_EQ(machine.trashCount, 1);
    EXPECT_EQ(Shown(machine.trashShellList), 1);
    // The white flies from the plate to the bowl's second portion.
    const engine::Vec3 landing = machine.eggWhiteList[1]->transform.Position();
    const float start = engine::Distance(machine.eggWhite->Position(), landing);
    EXPECT_TRUE(machine.eggWhite->gameObject->ActiveSelf());
    // At speed 0.5 this steps 1.167 s. The bound is loose on purpose of the check: the white only
    // has to have covered more than a quarter of its way.
    StepSeconds(0.5 * 1.167 / speed);
    EXPECT_LT(engine::Distance(machine.eggWhite->Position(), landing), start * 0.75f);

    ASSERT_TRUE(StepUntil([&] { return machine.animYolkArm->TriggerCount("Idle") >= 2; }, 5.0));
    EXPECT_EQ(Info(1).whiteCount, 1);
    EXPECT_EQ(Info(1).yolkCount, 1);
    EXPECT_EQ(Shown(machine.eggWhiteList), 1);
    EXPECT_EQ(Shown(machine.eggYolkList), 1);
    EXPECT_FALSE(machine.eggWhiteAndYolk->gameObject->ActiveSelf());
}

TEST_F(EggProcessingTest, EveryThirdWhiteAndYolkMakeAJarStoredBesideTheMachine)
{
    EggProcessingView& machine = Machine(1);
    Info(1).eggNumber = 3;
    machine.RefreshEgg();
    ASSERT_TRUE(StepUntil([&] { return machine.white.jarCount == 1 && machine.yolk.jarCount == 1; }, 60.0));
    EXPECT_EQ(Info(1).whiteCount, 0);
    EXPECT_EQ(Info(1).yolkCount, 0);
    EXPECT_EQ(Shown(machine.eggWhiteList), 0);
    EXPECT_EQ(Shown(machine.white.jarBox->itemList), 1);
    EXPECT_EQ(Shown(machine.yolk.jarBox->itemList), 1);
    // One jar of each kind, 100 each, with no product hall bought.
    EXPECT_EQ(Factory().Coin(), 200.0);
    EXPECT_EQ(machine.trashCount, 3);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 5.0));
}

TEST_F(EggProcessingTest, ASixthJarBalesTheBoxOntoTheCar)
{
    EggProcessingView& machine = Machine(1);
    machine.white.jarCount = machine.white.maxJarCount - 2;
    machine.AddJar(machine.white);
    EXPECT_EQ(machine.white.jarCount, 5);
    EXPECT_EQ(machine.white.car.boxCount, 0);
    machine.AddJar(machine.white);
    EXPECT_EQ(machine.white.jarCount, 0);
    EXPECT_EQ(machine.white.car.boxCount, 1);
    EXPECT_EQ(machine.white.jarBox->animBox->TriggerCount("Close"), 1);

    // The car's last place sends it off to sell; a box filled while it is away waits for it.
    machine.white.jarCount = 5;
    machine.AddJar(machine.white);
    EXPECT_EQ(machine.white.car.boxCount, 0);
    Step();
    EXPECT_FALSE(machine.white.car.car->canAddBox);
    machine.white.jarCount = 5;
    machine.AddJar(machine.white);
    EXPECT_EQ(machine.white.jarCount, 6);
    EXPECT_EQ(machine.white.jarBox->animBox->TriggerCount("Close"), 2);
}

TEST_F(EggProcessingTest, CollectingPaysTheExtraEggsIntoGold)
{
    EggProcessingView& machine = Machine(1);
    tutorial::TutorialMgr::Instance().SetTutorialID(static_cast<int>(tutorial::TutorialType::CollectBox));
    Info(1).exEggNumber = 20;
    machine.extra.earn = 200.0;
    machine.RefreshExEgg();
    auto& gold = model::CurrencyMgr::Instance();
    const double before = gold.Gold();
    const int shown = ads.interstitials;

    machine.CollectExProduct();
    EXPECT_EQ(gold.Gold(), before + 200.0);
    EXPECT_EQ(engine::Audio::Instance().PlayedCount("cash"), 1);
    EXPECT_EQ(Info(1).exEggNumber, 0);
    EXPECT_EQ(machine.extra.earn, 0.0);
    EXPECT_EQ(Shown(machine.extra.itemList), 0);
    EXPECT_EQ(machine.extra.txtDesc->text, "0/20");
    EXPECT_EQ(tutorial::TutorialMgr::Instance().TutorialID(), 3);
    EXPECT_EQ(ads.interstitials, shown + 1);

    // An empty store pays nothing and asks for no advertisement.
    machine.CollectExProduct();
    EXPECT_EQ(gold.Gold(), before + 200.0);
    EXPECT_EQ(ads.interstitials, shown + 1);
}

// Gold from an extra store is paid as it stands, boost or not: its text must not claim a multiplier.
TEST_F(EggProcessingTest, ExtraStoreTextsShowWhatIsPaidDuringTheIncomeBoost)
{
    EggProcessingView& machine = Machine(1);
    model::FactoryMgr::Instance().incomeBoostMul = 2.0f;
    HoldCatches();
    Info(1).eggNumber = Info(1).maxEggNumber;   // the next egg goes to the extra store
    machine.RefreshEgg();
    SendEggs(1);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    ASSERT_EQ(Info(1).exEggNumber, 1);
    EXPECT_EQ(NewestEarnText(), "+10");

    auto& gold = model::CurrencyMgr::Instance();
    const double before = gold.Gold();
    machine.CollectExProduct();
    EXPECT_EQ(gold.Gold(), before + 10.0);
    EXPECT_EQ(NewestEarnText(), "+10");
}

// One carton for every 20 places, rounded up: 27 needs 2, 40 still fits in 2, and 41 needs a
// third.
struct CartonCase {
    int capacity;
    int cartons;
};

class ExtraCartons : public EggProcessingTest, public ::testing::WithParamInterface<CartonCase> {};

TEST_P(ExtraCartons, ShowAsManyCartonsAsTheCapacityNeeds)
{
    Info(1).exMaxEggNumber = GetParam().capacity;
    Machine(1).RefreshExEgg();
    EXPECT_EQ(Shown(Machine(1).extra.cartonList), GetParam().cartons);
}

INSTANTIATE_TEST_SUITE_P(Capacities, ExtraCartons,
                         ::testing::Values(CartonCase{20, 1}, CartonCase{27, 2}, CartonCase{40, 2}, CartonCase{41, 3}));

TEST_F(EggProcessingTest, TwoBoughtMachinesTakeEggsInTurn)
{
    Buy(2);
    HoldCatches();
    SendEggs(6);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    // 1, 2, 1, 1, 2, 1: the locked third machine sends the turn back to the first.
    EXPECT_EQ(Info(1).eggNumber, 4);
    EXPECT_EQ(Info(2).eggNumber, 2);
    EXPECT_EQ(Info(3).eggNumber, 0);
}

// The factory template may lack a machine's node (renamed, say): the view maps then have no entry for it.
TEST_F(EggProcessingTest, WithoutMachineOnesNodeTheFirstBoughtMachineTakesItsTurns)
{
    Buy(2);
    HoldCatches();
    view->eggProcessingViewDic.erase(1);
    SendEggs(4);
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    EXPECT_EQ(Info(1).eggNumber, 0);
    EXPECT_EQ(Info(2).eggNumber, 4);
}

TEST_F(EggProcessingTest, WithNoBoughtMachineInTheTemplateEggsGoBackToThePool)
{
    HoldCatches();
    view->eggProcessingViewDic.erase(1);   // the only bought machine
    SendEggs(3);
    EXPECT_TRUE(ItemsLanded());
    EXPECT_EQ(Info(1).eggNumber, 0);
    EXPECT_EQ(Info(2).eggNumber, 0);
}

TEST_F(EggProcessingTest, EggsFromTheLineReachTheMachine)
{
    HoldCatches();
    view->AddEgg(1, view->tubeEndPoint->Position());
    ASSERT_TRUE(StepUntil([&] { return ItemsLanded(); }, 30.0));
    EXPECT_EQ(Info(1).eggNumber, 1);
    EXPECT_EQ(view->eggCount, 0);   // the egg box is out of use
    // Once a processing machine is bought, an egg's arrival pays nothing.
    EXPECT_EQ(Factory().Coin(), 0.0);
}

}  // namespace
}  // namespace scene_tests
