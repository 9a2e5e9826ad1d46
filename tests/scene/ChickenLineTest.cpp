/*
 * Follows chickens through the scene in stepped time. A CreateChicken message takes one from the
 * pool onto the roost's path; it joins view->chickens on reaching the line and walks towards
 * negative z until an unlocked, idle arm catches it. The arm lays the eggs and puts the chicken
 * down, which then walks out towards positive z and returns to the pool. A chicken that no arm
 * takes returns from the end of the line. The tests wait for a stage with a time limit and then
 * check the view, the arm and the chicken, so the order of the waits matters.
 */
#include "SceneTest.h"

#include "app/ObjectPool.h"
#include "app/Send.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "model/CollectArmInfo.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "model/HenRoostInfo.h"
#include "model/UpgradeDataType.h"
#include "scene/Chicken.h"
#include "scene/CollectArmView.h"
#include "scene/FactoryView.h"
#include "scene/HenRoostView.h"
#include "scene/WalkChickenProxy.h"

#include <string>

namespace scene_tests {
namespace {

using model::UpgradeDataType;
using scene::Chicken;
using scene::CollectArmView;

class ChickenLineTest : public SceneTest {
protected:
    CollectArmView& Arm(int id) const { return *view->collectArmViewDic.at(id); }
    void SetArmUnlocked(int id, bool unlocked) { Factory().CollectArmDic().at(id).SetIsUnlock(unlocked); }
    // Counts the pooled objects not in use under an object name. A name without an entry counts as
    // zero, so before and after can be compared even when nothing was returned yet.
    size_t Free(const std::string& key) const
    {
        const auto counts = app::ObjectPool::Instance().FreeCounts();
        const auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    // Sends the roost model's message and waits until the chicken steps onto the line.
    Chicken* LetChickenOut(int roostID = 1)
    {
        // Taken before the message, so chickens already on the line do not end the wait.
        const size_t before = view->chickens.size();
        // The first number is the factory, the second the roost.
        app::Send::SendMsg(app::SendType::CreateChicken, {1, roostID});
        // Gives null after ten seconds without a new chicken, so callers that use the result check
        // it first.
        if (!StepUntil([&] { return view->chickens.size() > before; }, 10.0))
            return nullptr;
        return view->chickens.back();
    }
};

TEST_F(ChickenLineTest, CreateChickenSendsAPooledChickenFromTheRoostOntoTheLine)
{
    const engine::Vec3 start = view->henRoostViewDic.at(1)->points.front()->Position();
    app::Send::SendMsg(app::SendType::CreateChicken, {1, 1});
    // The chicken just sent out is the last child of the factory view, so it has to be fetched
    // before anything else is added.
    Chicken* chicken = view->transform().Children().back()->gameObject->GetComponent<Chicken>();
    ASSERT_NE(chicken, nullptr);
    // Compares the start of the name, because the digit that follows differs between the looks.
    EXPECT_EQ(chicken->gameObject->name.rfind("PRChicken_0", 0), 0u);
    EXPECT_EQ(chicken->transform().Position(), start);
    EXPECT_EQ(chicken->anim->LastTrigger(), "Walk");
    EXPECT_TRUE(view->chickens.empty());   // not on the line while it walks the roost's path

    StepSeconds(Chicken::ENTER_PATH_TIME + 0.1);
    EXPECT_LT(chicken->transform().Position().z, start.z);
    ASSERT_TRUE(StepUntil([&] { return !view->chickens.empty(); }, 3.0));
    EXPECT_EQ(view->chickens.front(), chicken);
    EXPECT_EQ(chicken->state, scene::ChickenState::OnLine);
    const engine::Vec3 enter = view->chickEnterPoint->Position();
    EXPECT_NEAR(chicken->transform().Position().x, enter.x, 1e-4);

    // Down the line, towards negative z, at the line speed.
    const float z = chicken->transform().Position().z;
    // Five hundredths of slack allow for movement in whole frames.
    StepSeconds(0.2);
    EXPECT_NEAR(z - chicken->transform().Position().z, 0.2f * chicken->lineSpeed, 0.05f);
}

TEST_F(ChickenLineTest, AChickenFromAFarRoostWalksToTheEntryRowThenAcross)
{
    scene::HenRoostView& roost = *view->henRoostViewDic.at(2);
    const engine::Vec3 pathEnd = roost.path.back();
    const engine::Vec3 enter = view->chickEnterPoint->Position();
    // A roost nearer than this would not make its chickens take the two-leg way tested here.
    ASSERT_GE(engine::Distance(pathEnd, enter), Chicken::STRAIGHT_APPROACH_DISTANCE);
    roost.CreateChicken();
    Chicken* chicken = view->transform().Children().back()->gameObject->GetComponent<Chicken>();
    ASSERT_NE(chicken, nullptr);
    // Time for the first leg, which runs along z to the row of the entry point at line speed.
    const double alongZ = (pathEnd.z - enter.z) / chicken->lineSpeed;
    // Path, first leg and turn add up to the start of the second leg; two more frames put the
    // chicken a little way into it.
    StepSeconds(Chicken::ENTER_PATH_TIME + alongZ + Chicken::TURN_TIME + 2 * FRAME);
    const engine::Vec3 p = chicken->transform().Position();
    EXPECT_NEAR(p.z, enter.z, 1e-3);
    EXPECT_GT(p.x, pathEnd.x);   // on its way across
    EXPECT_LT(p.x, enter.x);
    // A turn of 90 degrees about y faces positive x, the direction of the second leg.
    EXPECT_NEAR(chicken->transform().EulerAngles().y, 90.0f, 0.5f);
    EXPECT_TRUE(view->chickens.empty());
    ASSERT_TRUE(StepUntil([&] { return !view->chickens.empty(); }, 3.0));
}

TEST_F(ChickenLineTest, MessagesForOtherFactoriesOrRoostsChangeNothing)
{
    const size_t children = view->transform().ChildCount();
    // Factory 2 is not the one on view, and roost 7 in the next message does not exist in it;
    // neither may bring out a chicken.
    app::Send::SendMsg(app::SendType::CreateChicken, {2, 1});
    app::Send::SendMsg(app::SendType::CreateChicken, {1, 7});
    EXPECT_EQ(view->transform().ChildCount(), children);
}

// Pairs an upgrade level with the number of eggs that one catch must give at that level.
struct EggCase {
    int numberOfEggsLv;
    int eggs;
};

class CatchLays : public ChickenLineTest, public ::testing::WithParamInterface<EggCase> {};

TEST_P(CatchLays, AnIdleArmLaysTheNumberOfEggsAndEachIsSoldInTheEggBox)
{
    // The level is set before the chicken comes out, so it already holds when the arm starts
    // laying.
    Factory().EggCollectUpgradeData(UpgradeDataType::NumberOfEggs).SetLv(GetParam().numberOfEggsLv);
    // Starting from zero makes the final coin amount equal to the egg sales.
    Factory().SetCoin(0.0);
    Chicken* chicken = LetChickenOut();
    ASSERT_NE(chicken, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Arm(1).isWorking; }, 5.0));
    EXPECT_EQ(Arm(1).chicken, chicken);
    EXPECT_FALSE(chicken->onLine);
    // The caught chicken hangs beside the arm's chicken point, under the same parent, and so moves
    // with the arm.
    EXPECT_EQ(chicken->transform().Parent(), Arm(1).chickenPoint->Parent());

    ASSERT_TRUE(StepUntil([&] { return !Arm(1).isWorking; }, 10.0));
    EXPECT_EQ(Arm(1).chicken, nullptr);
    EXPECT_EQ(chicken->transform().Parent(), &view->transform());
    // Laid eggs are still on their way when the arm is done; an empty list means that the last one
    // has been dealt with.
    ASSERT_TRUE(StepUntil([&] { return view->productViews.empty(); }, 30.0));
    // Each egg brings 10, so level 0 with two eggs earns 20 and level 1 with three earns 30.
    EXPECT_EQ(Factory().Coin(), 10.0 * GetParam().eggs);
    EXPECT_EQ(view->eggCount, GetParam().eggs);
}

INSTANTIATE_TEST_SUITE_P(Levels, CatchLays, ::testing::Values(EggCase{0, 2}, EggCase{1, 3}));

TEST_F(ChickenLineTest, PutDownChickenWalksOutOfTheFactoryAndBackToThePool)
{
    Chicken* chicken = LetChickenOut();
    ASSERT_NE(chicken, nullptr);
    const std::string key = chicken->gameObject->name;
    // The chicken is in use at this point, so its return must raise the count by exactly one.
    const size_t free = Free(key);
    // The arm has no chicken before the catch either. Without this wait the next one would be met
    // at once.
    ASSERT_TRUE(StepUntil([&] { return Arm(1).isWorking; }, 5.0));
    ASSERT_TRUE(StepUntil([&] { return Arm(1).chicken == nullptr; }, 10.0));
    StepSeconds(Chicken::LEAVE_HOP_TIME + 0.05);
    const engine::Vec3 landed = chicken->transform().Position();
    // The landing spot varies in x between -8.58 and -8.0; the extra thousandth covers float
    // rounding.
    EXPECT_GE(landed.x, -8.58f - 1e-3f);
    EXPECT_LE(landed.x, -8.0f + 1e-3f);
    // Landed beside the arm and already a few frames into the walk out, towards positive z.
    EXPECT_GE(landed.z, Arm(1).transform().Position().z);
    EXPECT_LE(landed.z, Arm(1).transform().Position().z + 0.2f);

    // Remaining distance over speed gives the time left. The steps stop half a second short of it,
    // where the chicken must still be active, and then go on to a tenth of a second past it.
    const double walkOut = (Chicken::EXIT_Z - landed.z) / Chicken::EXIT_SPEED;
    StepSeconds(walkOut - 0.5);
    EXPECT_TRUE(chicken->gameObject->ActiveSelf());
    StepSeconds(0.6);
    EXPECT_FALSE(chicken->gameObject->ActiveSelf());
    EXPECT_EQ(Free(key), free + 1);
    EXPECT_TRUE(view->chickens.empty());
}

// The two reasons for which an arm lets a chicken pass.
enum class Blocked { Locked, Busy };

class PassingArm : public ChickenLineTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(PassingArm, AChickenWalksOnPastAnArmThatCannotTakeIt)
{
    // Arm 2 has to be available, so that the chicken has somewhere to end up after passing arm 1.
    SetArmUnlocked(2, true);
    if (GetParam() == Blocked::Locked)
        SetArmUnlocked(1, false);
    else
        Arm(1).isWorking = true;
    Chicken* chicken = LetChickenOut();
    ASSERT_NE(chicken, nullptr);
    const float arm1 = Arm(1).transform().Position().z;
    // The line runs towards negative z, so a smaller z means past the arm.
    ASSERT_TRUE(StepUntil([&] { return chicken->transform().Position().z < arm1 - 0.2f; }, 5.0));
    EXPECT_TRUE(chicken->onLine);
    // The index has moved on to the next arm.
    EXPECT_EQ(chicken->lineIndex, 2);
    // It did not stop at arm 1: the walked distance is the whole way from the entry point.
    EXPECT_NEAR(chicken->curDis, view->chickEnterPoint->Position().z - chicken->transform().Position().z, 1e-3);

    ASSERT_TRUE(StepUntil([&] { return Arm(2).isWorking; }, 5.0));
    EXPECT_EQ(Arm(2).chicken, chicken);
    EXPECT_EQ(Arm(1).chicken, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Arms, PassingArm, ::testing::Values(Blocked::Locked, Blocked::Busy));

TEST_F(ChickenLineTest, AChickenNoArmTakesLeavesAtTheEndOfTheLine)
{
    // Marked busy by hand without a chicken, so no catch ends and frees it while the chicken goes
    // by.
    Arm(1).isWorking = true;
    Chicken* chicken = LetChickenOut();
    ASSERT_NE(chicken, nullptr);
    const std::string key = chicken->gameObject->name;
    const size_t free = Free(key);
    ASSERT_TRUE(StepUntil([&] { return !chicken->gameObject->ActiveSelf(); }, 30.0));
    // A returned chicken keeps its position, which still shows where it left the line.
    EXPECT_NEAR(chicken->transform().Position().z, Chicken::LINE_END_Z, 0.1f);
    EXPECT_TRUE(view->chickens.empty());
    EXPECT_EQ(Free(key), free + 1);
    EXPECT_FALSE(chicken->onLine);
}

TEST_F(ChickenLineTest, TheSpeedBoostHalvesTheCatch)
{
    // Measures one whole catch at the given boost by counting frames from the moment the arm
    // starts working.
    const auto catchTime = [&](float boost) {
        // Set before the chicken comes out, so the whole catch runs at this speed.
        model::FactoryMgr::Instance().boostSpeed = boost;
        LetChickenOut();
        EXPECT_TRUE(StepUntil([&] { return Arm(1).isWorking; }, 5.0));
        double seconds = 0.0;
        // The 20 second limit ends the loop if the arm does not finish.
        while (Arm(1).isWorking && seconds < 20.0) {
            Step();
            seconds += FRAME;
        }
        return seconds;
    };
    // Grab, "Product" start, two eggs at 3 s in all with the pause after the last, and the put-down.
    const double atSpeed1 = (0.41666666 + 0.5 + 1.5 + 0.6333333 / 1.1333333 * 1.5 + 1.0);
    const double normal = catchTime(1.0f);
    // Runs second, because the check of the animator speed at the end expects the boost of 2 to be
    // still in force.
    const double boosted = catchTime(2.0f);
    // The expected parts add up to about 4.255 s, or 2.127 s when boosted. Three frames of slack
    // cover stages that begin and end on frame borders.
    EXPECT_NEAR(normal, atSpeed1, 3 * FRAME);
    EXPECT_NEAR(boosted, atSpeed1 / 2, 3 * FRAME);
    EXPECT_FLOAT_EQ(Arm(1).anim->speed, 2.0f);
}

TEST_F(ChickenLineTest, AnUnlockedRoostShowsThreeStrollingChickensInItsYard)
{
    scene::HenRoostView& roost = *view->henRoostViewDic.at(1);
    // The loops below index three walkers, so another size must end the test here.
    ASSERT_EQ(roost.walkChickenProxies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        scene::WalkChickenProxy* walker = roost.walkChickenProxies[i];
        // The yard gets one chicken of each look, numbered 01 to 03.
        EXPECT_EQ(walker->gameObject->name, "PRChicken_0" + std::to_string(i + 1) + "(Clone)");
        EXPECT_EQ(walker->transform().Parent(), &roost.machine->transform);
    }
    // They keep strolling inside the yard (a walk may end one frame's step past its target).
    constexpr float step = 1.0f / 60.0f + 1e-3f;
    for (int second = 0; second < 20; ++second) {
        StepSeconds(1.0);
        for (scene::WalkChickenProxy* walker : roost.walkChickenProxies) {
            // Local to the roost's machine, their parent, so the limits below are those of the
            // yard wherever the roost stands.
            const engine::Vec3 p = walker->transform().LocalPosition();
            EXPECT_GE(p.x, -0.85f - step);
            EXPECT_LE(p.x, 0.85f + step);
            EXPECT_GE(p.z, -1.6f - step);
            EXPECT_LE(p.z, -0.3f + step);
            EXPECT_FLOAT_EQ(p.y, -0.73f);
        }
    }
    // Unlocking a roost whose yard is already filled must not add a second set.
    roost.Unlock();
    EXPECT_EQ(roost.walkChickenProxies.size(), 3u);
    EXPECT_TRUE(view->henRoostViewDic.at(2)->walkChickenProxies.empty());
}

}  // namespace
}  // namespace scene_tests
