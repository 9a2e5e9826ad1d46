#include "support/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/io/Template.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "model/HenRoostInfo.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/SceneComponents.h"

#include <string>
#include <string_view>

namespace scene_tests {
namespace {

// The whole chain as the game runs it: the real start-up from Scenes/Main, the roost's timer, chickens, the
// arm, the egg line and the egg box, nothing held or faked.
class ChainSoakTest : public testing_support::GameTest {
protected:
    ChainSoakTest()
    {
        scene::RegisterSceneViewComponents();
        engine::Template::LoadScene("Scenes/Main");
        Step();
    }

    static model::FactoryInfo& Factory() { return *model::FactoryMgr::Instance().GetCurFactory(); }
    static scene::FactoryView* View() { return scene::FactoryViewMgr::Instance().CurFactoryView; }

    // Pooled objects of one kind ever made under the factory view (recycled ones stay there, inactive), or
    // only those in use.
    static int Made(std::string_view prefix, bool inUseOnly = false)
    {
        int count = 0;
        for (const engine::Transform* child : View()->transform().Children())
            if (child->gameObject->name.rfind(prefix, 0) == 0 && (!inUseOnly || child->gameObject->ActiveSelf()))
                ++count;
        return count;
    }
};

TEST_F(ChainSoakTest, FiveMinutesOfAFreshFactoryEarnWhatTheRoostLetsOutWithoutGrowingThePools)
{
    ASSERT_NE(View(), nullptr);
    model::HenRoostInfo& roost = Factory().HenRoostDic().at(1);
    const double modelIncome = Factory().PerSecondIncome();

    StepSeconds(60.0);   // past the first egg's trip and into the steady pace
    const double coinAt60 = Factory().Coin();
    EXPECT_GT(coinAt60, 0.0);

    StepSeconds(90.0);
    const int eggs = Made("Egg");
    const int earnTexts = Made("coinCount");

    StepSeconds(150.0);
    const double rate = (Factory().Coin() - coinAt60) / 240.0;
    // One chicken per spawn interval (plus the frame in which the timer fires), two eggs of 10 each; one
    // arm keeps up with it, so all of them are sold. Window edges cost at most an egg each.
    const double spawnPeriod = roost.addInterval + FRAME;
    const double chainRate = 2 * 10.0 / spawnPeriod;
    EXPECT_NEAR(rate, chainRate, 2 * 10.0 / 240.0);
    EXPECT_GE(rate, modelIncome);

    // The item pools reached their working size in the first half and did not grow in the second.
    EXPECT_EQ(Made("Egg"), eggs);
    EXPECT_EQ(Made("coinCount"), earnTexts);
    EXPECT_LE(eggs, 8);
    // A chicken lives about 20 s (roost path, line, catch, walk out), so four at most are out at once; each
    // of the three looks has its own pool, so a look is made at most that often.
    EXPECT_LE(Made("PRChicken_0", true), 4);
    EXPECT_LE(View()->chickens.size(), 4u);
    EXPECT_LE(Made("PRChicken_0"), 3 * 4);
}

}  // namespace
}  // namespace scene_tests
