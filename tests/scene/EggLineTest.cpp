/*
 * Sends eggs along the line from the arm to the egg box and checks what each landing changes: the
 * factory's coin, the box's count and shown items, the item pool and the car. A test calls AddEgg
 * and then steps the world until productViews is empty, because coin and eggCount change on
 * arrival and not on the call. Landings add up in eggCount; at MaxEggCount the box is baled into a
 * carton on the car, and a full car drives off and returns empty.
 */
#include "SceneTest.h"

#include "app/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "scene/CollectArmView.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/FactoryView.h"
#include "scene/ProductView.h"

#include <string>

namespace scene_tests {
namespace {

using scene::CarProxy;
using scene::ProductView;

class EggLineTest : public SceneTest {
protected:
    // Taken from arm 1's position, so the eggs' start follows the arm if the template moves it.
    engine::Vec3 LayPoint() const { return view->collectArmViewDic.at(1)->transform().Position() + engine::Vec3{-1.4f, 0.8f, 0}; }
    size_t Free(const std::string& key) const
    {
        // The pool has no entry for a key it has not yet seen, which counts as 0 free objects.
        const auto counts = app::ObjectPool::Instance().FreeCounts();
        const auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    // Also true before an egg is sent, so wait on it only after AddEgg.
    bool EggsLanded() const { return view->productViews.empty(); }
};

// coinPerEgg is the amount after the boost: 10 * 2 = 20 in the second case.
struct IncomeCase {
    float incomeBoostMul;
    double coinPerEgg;
};

class EggCredit : public EggLineTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(EggCredit, EachEggRidesTheTubeAndCreditsTheFactoryCoin)
{
    model::FactoryMgr::Instance().incomeBoostMul = GetParam().incomeBoostMul;
    Factory().SetCoin(0.0);
    view->AddEgg(1, LayPoint());
    view->AddEgg(1, LayPoint());
    ASSERT_EQ(view->productViews.size(), 2u);
    ProductView* egg = view->productViews.front();
    EXPECT_EQ(egg->gameObject->name, "Egg(Clone)");

    Step(10);
    // Down the tube first: the egg moves and nothing is credited before it reaches the out point.
    EXPECT_NE(egg->transform().Position(), LayPoint());
    EXPECT_EQ(Factory().Coin(), 0.0);

    ASSERT_TRUE(StepUntil([&] { return EggsLanded(); }, 30.0));
    EXPECT_EQ(Factory().Coin(), 2 * GetParam().coinPerEgg);
    EXPECT_EQ(view->eggCount, 2);
    // Items are shown from index 0, so two eggs light 0 and 1 and leave 2 dark.
    EXPECT_TRUE(view->eggBox->itemList[1]->ActiveSelf());
    EXPECT_FALSE(view->eggBox->itemList[2]->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Boosts, EggCredit, ::testing::Values(IncomeCase{1.0f, 10.0}, IncomeCase{2.0f, 20.0}));

TEST_F(EggLineTest, EggTravelsAtTheItemSpeed)
{
    view->AddEgg(1, LayPoint());
    ProductView* egg = view->productViews.front();
    const engine::Vec3 tubeEnd = view->tubeEndPoint->Position();
    // The egg's route rebuilt by hand: across to the tube end's x and y at the egg's own z, along
    // z to the tube end, then to the out point. Its length over the speed gives the landing time,
    // checked 0.1 s to either side.
    const std::vector<engine::Vec3> path{LayPoint(), {tubeEnd.x, tubeEnd.y, LayPoint().z}, tubeEnd, view->outPoint->Position()};
    const double seconds = ProductView::PathLength(path) / egg->speed;
    StepSeconds(seconds - 0.1);
    EXPECT_EQ(Factory().Coin(), 0.0);
    StepSeconds(0.2);
    EXPECT_EQ(Factory().Coin(), 10.0);
}

TEST_F(EggLineTest, MovingItemsAreReusedFromThePool)
{
    view->AddEgg(1, LayPoint());
    engine::GameObject* first = view->productViews.front()->gameObject;
    ASSERT_TRUE(StepUntil([&] { return EggsLanded(); }, 30.0));
    EXPECT_EQ(Free("Egg(Clone)"), 1u);
    EXPECT_FALSE(first->ActiveSelf());

    view->AddEgg(1, LayPoint());
    // The pool held just this one free egg, so the same pointer proves reuse.
    EXPECT_EQ(view->productViews.front()->gameObject, first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(Free("Egg(Clone)"), 0u);
    EXPECT_EQ(first->transform.Position(), LayPoint());
}

TEST_F(EggLineTest, TheTwentyFifthEggBalesACartonOntoTheCar)
{
    for (int i = 0; i < 25; ++i)
        view->AddEgg(1, LayPoint());
    ASSERT_TRUE(StepUntil([&] { return EggsLanded(); }, 30.0));
    EXPECT_EQ(view->eggCount, 0);
    EXPECT_EQ(view->eggCar.boxCount, 1);
    EXPECT_EQ(view->eggBox->animBox->TriggerCount("Close"), 1);
    // The first 24 eggs trigger Collect and the 25th triggers Close instead, yet it still pays: 25
    // * 10 = 250.
    EXPECT_EQ(view->eggBox->animBox->TriggerCount("Collect"), 24);
    EXPECT_FALSE(view->eggBox->itemList[0]->ActiveSelf());
    EXPECT_TRUE(view->eggCar.car->boxList[0]->ActiveSelf());
    EXPECT_FALSE(view->eggCar.car->boxList[1]->ActiveSelf());
    EXPECT_EQ(Factory().Coin(), 250.0);
    // The carton is active at once but still moving to its place.
    StepSeconds(1.1);
    // The carton lands on its place of the car.
    const engine::Transform& carton = view->eggCar.car->boxList[0]->transform;
    EXPECT_NEAR(engine::Distance(carton.LocalPosition(), view->eggCar.car->localPosList[0]), 0.0f, 1e-3f);
}

TEST_F(EggLineTest, FullCarLeavesAndComesBackEmpty)
{
    CarProxy* car = view->eggCar.car;
    const int places = car->BoxCount();
    ASSERT_EQ(places, 4);
    const engine::Vec3 parked = car->transform().Position();
    // Setting both counts one short lets a single egg fill the box and the car together.
    view->eggCar.boxCount = places - 1;
    view->eggCount = view->MaxEggCount - 1;
    view->AddEgg(1, LayPoint());
    ASSERT_TRUE(StepUntil([&] { return EggsLanded(); }, 30.0));
    EXPECT_EQ(view->eggCar.boxCount, 0);
    EXPECT_FALSE(car->canAddBox);

    // While the car is away the box fills past its 25 and is not baled.
    ASSERT_TRUE(StepUntil([&] { return engine::Distance(car->transform().Position(), parked) > 1.0f; }, 5.0));
    view->eggCount = view->MaxEggCount - 1;
    // Starting at the tube end shortens the trip, so the egg lands before the car is back.
    view->AddEgg(1, view->tubeEndPoint->Position());
    ASSERT_TRUE(StepUntil([&] { return EggsLanded(); }, 30.0));
    EXPECT_EQ(view->eggCount, view->MaxEggCount);
    EXPECT_FALSE(car->canAddBox);

    // Scales the wait with the z distance driven, out and back; it is only an upper limit.
    const float t = (parked.z - car->outZ) / 5.0f;
    ASSERT_TRUE(StepUntil([&] { return car->canAddBox; }, 2.5 + 2.0 * t + 5.0));
    EXPECT_NEAR(engine::Distance(car->transform().Position(), parked), 0.0f, 1e-3f);
    for (const engine::GameObject* box : car->boxList)
        EXPECT_FALSE(box->ActiveSelf());

    // The first egg after the car's return bales the held carton.
    view->AddEgg(1, LayPoint());
    ASSERT_TRUE(StepUntil([&] { return EggsLanded(); }, 30.0));
    // The box held 25 and this egg came on top, but the count ends at 0: the extra egg is not
    // carried into the next box.
    EXPECT_EQ(view->eggCount, 0);
    EXPECT_EQ(view->eggCar.boxCount, 1);
}

}  // namespace
}  // namespace scene_tests
