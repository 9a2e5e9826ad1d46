#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/io/Template.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ParticlePreset.h"
#include "engine/ui/Button.h"
#include "model/CurrencyMgr.h"
#include "scene/BaseMachineView.h"
#include "scene/CollectArmView.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using scene_tests::SceneTest;

class SceneMotionTest : public SceneTest {};

// The arm's catch and the chickens' laying are timed to these clips: the arm waits out its grab, and the
// laying speed counts one egg a "Product" cycle.
TEST_F(SceneMotionTest, TheChickenClipsHaveTheLengthsTheArmsAreTimedTo)
{
    for (const char* look : {"Prefab/Chicken/PRChicken_01", "Prefab/Chicken/PRChicken_02", "Prefab/Chicken/PRChicken_03"}) {
        engine::GameObject* chicken = engine::Template::InstantiateAsset(look, nullptr);
        ASSERT_NE(chicken, nullptr) << look;
        // The Animator sits on the child "animal", not on the prefab's top node.
        const auto* anim = chicken->transform.Find("animal")->gameObject->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr) << look;
        EXPECT_FLOAT_EQ(anim->ClipLength("Product"), scene::CollectArmView::EGG_CLIP_TIME) << look;
        EXPECT_FLOAT_EQ(anim->ClipLength("Catch"), scene::CollectArmView::GRAB_TIME) << look;
        EXPECT_GT(anim->ClipLength("Walk"), 0.0f) << look;
        EXPECT_GT(anim->ClipLength("Idle"), 0.0f) << look;
    }
    const auto* arm = Object("EggCollect/Arms/Arm_1/Arm")->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(arm->ClipLength("Catch"), scene::CollectArmView::GRAB_TIME);
    EXPECT_FLOAT_EQ(arm->ClipLength("Put"), scene::CollectArmView::PUT_TIME);
}

TEST_F(SceneMotionTest, EveryControllerAndEffectAssetLoads)
{
    const auto root = engine::Assets::Root();
    int controllers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Anim")) {
        if (entry.path().extension() != ".json")
            continue;
        // Load takes a path without root or extension, so the file Anim/x.json is asked for as
        // "Anim/x".
        const std::string path = "Anim/" + entry.path().stem().string();
        EXPECT_NE(engine::AnimatorController::Load(path), nullptr) << path;
        ++controllers;
    }
    int effects = 0;
    // Unlike the loop above, this one skips nothing: each entry in the folder has to load as an
    // effect.
    for (const auto& entry : std::filesystem::directory_iterator(root / "Effects")) {
        const std::string path = "Effects/" + entry.path().stem().string();
        EXPECT_NE(engine::ParticlePreset::Load(path), nullptr) << path;
        ++effects;
    }
    // The lower bounds catch an empty or wrong folder, where the loops would pass without having
    // checked anything.
    EXPECT_GE(controllers, 10);
    EXPECT_GE(effects, 5);
}

// Every curve of every clip finds its node below its animator, in the factory, the chickens, the earn text
// and the message tip: a renamed part in a generator would otherwise freeze that part without a word.
TEST_F(SceneMotionTest, EveryClipFindsTheNodesItAnimates)
{
    for (const char* asset : {"Prefab/Chicken/PRChicken_01", "Prefab/Chicken/PRChicken_02", "Prefab/Chicken/PRChicken_03",
                              "Prefab/Particle/coinCount", "ui/Win_TolvMsgTipWindow"})
        ASSERT_NE(engine::Template::InstantiateAsset(asset, nullptr), nullptr) << asset;
    int curves = 0;
    for (engine::Animator* anim : engine::Animator::All(*world)) {
        for (const auto& state : anim->Controller().states) {
            if (!state.clip)
                continue;
            for (const auto& curve : state.clip->curves) {
                ++curves;
                EXPECT_TRUE(curve.path.empty() || anim->transform().Find(curve.path))
                    << anim->gameObject->name << ": " << state.name << " animates the missing \"" << curve.path << "\"";
            }
        }
    }
    EXPECT_GT(curves, 100);
}

struct UnlockMotionCase {
    const char* machine;    // below the factory
    const char* button;     // below the machine
    const char* animated;   // the node with the unlock controller, below the machine ("" for the machine)
    const char* part;       // a part the unlock raises, below the animated node
    const char* window;     // the window the purchase opens over the scene, and the button that closes it, or null
    const char* closeButton;
};

void PrintTo(const UnlockMotionCase& c, std::ostream* out) { *out << c.machine; }

class UnlockMotion : public SceneTest, public ::testing::WithParamInterface<UnlockMotionCase> {
protected:
    // An empty relative path adds no slash and gives the machine itself; "Machine" below
    // EggProgress1 gives "EggProcessing/EggProgress1/Machine".
    engine::GameObject* Below(const char* relative) const
    {
        const std::string path = std::string(GetParam().machine) + (*relative ? "/" : "") + relative;
        return Object(path);
    }
};

TEST_P(UnlockMotion, BuyingAMachineRaisesItWithAFlourishAndLeavesItAtRest)
{
    const UnlockMotionCase& c = GetParam();
    engine::GameObject* animated = Below(c.animated);
    auto* anim = animated->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->Enabled());   // nothing plays before the purchase
    engine::Transform* part = animated->transform.Find(c.part);
    engine::Transform* flourish = animated->transform.Find("FX_unlock");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(flourish, nullptr);
    const engine::Vec3 restPosition = part->LocalPosition();
    const engine::Vec3 restScale = part->LocalScale();

    model::CurrencyMgr::Instance().SetGold(1e9);
    Below(c.button)->GetComponent<engine::Button>()->Click();
    if (!c.window) {
        // The purchase's own frame shows the rise's first pose: the part down, not drawn whole.
        EXPECT_LT(part->LocalPosition().y, restPosition.y);
    }
    if (c.window) {
        // The rise waits under the window, and plays once the player has closed it.
        EXPECT_TRUE(ui::WindowMgr::Instance().IsOpen(c.window));
        StepSeconds(1.0);
        EXPECT_FALSE(anim->Enabled());
        EXPECT_EQ(part->LocalPosition(), restPosition);
        EXPECT_FALSE(flourish->gameObject->ActiveSelf());
        world->FindAnywhere(c.closeButton)->gameObject->GetComponent<engine::Button>()->Click();
        // The new product's window hands over to an advertisement: the rise waits for that too.
        const bool uncovered = StepUntil([&] {
            EXPECT_FALSE(anim->Enabled() && scene::BaseMachineView::SceneCovered());
            return !scene::BaseMachineView::SceneCovered();
        }, 5.0);
        ASSERT_TRUE(uncovered);
        // The frame that starts the rise shows its first pose.
        ASSERT_TRUE(StepUntil([&] { return anim->Enabled(); }, 1.0));
        EXPECT_LT(part->LocalPosition().y, restPosition.y);
    }
    EXPECT_TRUE(anim->Enabled());
    StepSeconds(0.2);
    EXPECT_EQ(anim->CurrentState(), "Unlock");
    EXPECT_LT(part->LocalPosition().y, restPosition.y);   // still rising
    EXPECT_TRUE(flourish->gameObject->ActiveSelf());
    EXPECT_GT(flourish->gameObject->GetComponent<engine::ParticleEffect>()->AliveCount(), 0);

    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(part->LocalPosition().y, restPosition.y);
    EXPECT_FLOAT_EQ(part->LocalScale().y, restScale.y);
    EXPECT_FALSE(flourish->gameObject->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Machines, UnlockMotion, ::testing::Values(
    UnlockMotionCase{"EggCollect/HenRoost/Henroost_2", "bottom/UnlockUI/Canvas/btnUnlock", "", "House", nullptr, nullptr},
    UnlockMotionCase{"EggCollect/Arms/Arm_2", "UnlockUI/Canvas/btnUnlock", "", "Arm", "RateWindow",
                     "Win_RateWindow/Root/BG/btnNo"},
    UnlockMotionCase{"EggProcessing/EggProgress1", "NewLineUnlockUI/UnlockUI/Canvas/btnUnlock", "Machine", "Body",
                     "NewProductWindow", "Win_NewProductWindow/Root/btnOK"}));

TEST_F(SceneMotionTest, AnUnlockButtonPulsesOnlyWhileItsPriceCanBePaid)
{
    engine::GameObject* ui = Object("EggCollect/HenRoost/Henroost_2/bottom/UnlockUI");
    auto* anim = ui->GetComponent<engine::Animator>();
    engine::Transform* canvas = ui->transform.Find("Canvas");
    const engine::Vec3 rest = canvas->LocalScale();
    EXPECT_FALSE(anim->Enabled());
    model::CurrencyMgr::Instance().SetGold(1e9);
    // No frame is stepped between setting the gold and this check, so the change of gold itself
    // has to switch the animator.
    EXPECT_TRUE(anim->Enabled());
    StepSeconds(0.4);   // half a pulse
    EXPECT_GT(canvas->LocalScale().x, rest.x * 1.05f);
    model::CurrencyMgr::Instance().SetGold(0.0);
    EXPECT_FALSE(anim->Enabled());
    // The pulse is cut off near its widest, so the scale must be put back at once and not left
    // where the animation stopped.
    EXPECT_FLOAT_EQ(canvas->LocalScale().x, rest.x);
}

}  // namespace
