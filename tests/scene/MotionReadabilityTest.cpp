// Motion that can be seen at the default zoom on the reference phone screen (750 x 1334): the small moving
// parts are big enough, move far enough in their clips, and stand apart in colour from the machine behind
// them; the lines' smoke stands apart from both halls' machines.
#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ShapeBounds.h"
#include "input/CameraCtrl.h"
#include "model/BaseMachineInfo.h"
#include "scene/BaseMachineView.h"
#include "scene/OnScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace scene_tests {

namespace {

// A fingertip is about 40 reference pixels; a moving part a third of that across still reads, and a motion
// of 6 pixels is seen where 3 is not.
constexpr float MIN_PART_PIXELS = 14.0f;
constexpr float MIN_MOTION_PIXELS = 6.0f;
// Relative luminance apart from what is behind: 0.25 reads in daylight on a phone; grey on pale grey does not.
constexpr float MIN_CONTRAST = 0.25f;

float Luminance(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

float Luminance(const engine::GameObject& solid)
{
    const auto& c = solid.GetComponent<engine::MeshShape>()->color;
    return Luminance(c.r, c.g, c.b);
}

struct PartCase {
    const char* name;
    const char* animated;   // the node with the part's controller, below the factory
    const char* part;       // the moving part, below the animated node
    const char* state;      // the clip that moves it
    const char* colour;     // the solid whose colour the part shows, below the animated node
    const char* behind;     // the solid it moves over, below the factory
};

void PrintTo(const PartCase& c, std::ostream* out) { *out << c.name; }

class ReadableMotion : public SceneTest, public ::testing::WithParamInterface<PartCase> {
protected:
    ReadableMotion()
    {
        BuyEverything();
        engine::Camera::Main()->orthographicSize = input::CameraCtrl::Instance().defaultOrthsize;
    }

    // The camera at its height, looking at `world` in the middle of the screen.
    static void LookAt(engine::Vec3 world)
    {
        engine::Camera& camera = *engine::Camera::Main();
        auto& ctrl = input::CameraCtrl::Instance();
        const engine::Vec3 forward = camera.transform().Forward();
        const float height = ctrl.defaultPos.y;
        const engine::Vec3 at = world - forward * ((world.y - height) / forward.y);
        ctrl.targetPos = at;
        ctrl.velocity = {};
        camera.transform().SetPosition(at);
    }
};

TEST_P(ReadableMotion, IsBigEnoughMovesFarEnoughAndStandsApartFromTheMachine)
{
    const PartCase& c = GetParam();
    engine::GameObject* animated = Object(c.animated);
    ASSERT_NE(animated, nullptr) << c.animated;
    auto* anim = animated->GetComponent<engine::Animator>();
    engine::Transform* part = animated->transform.Find(c.part);
    engine::Transform* colour = animated->transform.Find(c.colour);
    engine::GameObject* behind = Object(c.behind);
    ASSERT_TRUE(anim && part && colour && behind);
    LookAt(part->Position());
    Step();
    const engine::Camera& camera = *engine::Camera::Main();
    const auto rest = engine::ShapeScreenBounds(camera, *part);
    ASSERT_TRUE(rest);
    EXPECT_GE(std::max(rest->width, rest->height), MIN_PART_PIXELS) << c.name;

    anim->Play(c.state);
    float moved = 0.0f;
    for (int frame = 0; frame < 60 && anim->CurrentState() == c.state; ++frame) {
        Step();
        if (const auto now = engine::ShapeScreenBounds(camera, *part))
            moved = std::max({moved, std::abs(now->x - rest->x), std::abs(now->y - rest->y),
                              std::abs(now->width - rest->width), std::abs(now->height - rest->height)});
    }
    EXPECT_GE(moved, MIN_MOTION_PIXELS) << c.name;
    EXPECT_GE(std::abs(Luminance(*colour->gameObject) - Luminance(*behind)), MIN_CONTRAST) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Parts, ReadableMotion, ::testing::Values(
    PartCase{"the egg arm's claw", "EggProcessing/EggProgress1/Machine/ArmEgg/Arm/Arm", "Claw", "Catch", "Claw/FingerL",
             "EggProcessing/EggProgress1/Machine/Top"},
    PartCase{"the yolk arm's claw", "EggProcessing/EggProgress1/Machine/ArmYolk/Arm/Arm", "Claw", "YolkCatch",
             "Claw/FingerL", "EggProcessing/EggProgress1/Machine/Top"},
    PartCase{"an egg white line's hopper", "EggWhiteProcessing/EggWhiteProducts/ProteinPowder/Machine/Machine/MachineAni",
             "Hopper", "Act", "Hopper", "EggWhiteProcessing/EggWhiteProducts/ProteinPowder/Machine/Body"},
    PartCase{"an egg yolk line's hopper", "EggYolkProcessing/EggYolkProducts/Mayonnaise/Machine/Machine/MachineAni",
             "Hopper", "Act", "Hopper", "EggYolkProcessing/EggYolkProducts/Mayonnaise/Machine/Body"}),
    [](const ::testing::TestParamInfo<PartCase>& param) {
        std::string name;
        for (const char ch : std::string(param.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

TEST_F(ReadableMotion, TheLinesSmokeStandsApartFromBothHallsMachines)
{
    const float pixelsPerUnit =
        static_cast<float>(engine::Platform().screenHeight) / (2.0f * input::CameraCtrl::Instance().defaultOrthsize);
    for (const char* line : {"EggWhiteProcessing/EggWhiteProducts/ProteinPowder", "EggYolkProcessing/EggYolkProducts/Mayonnaise"}) {
        const std::string base(line);
        engine::GameObject* smoke = Object(base + "/Machine/Machine/MachineAni/FX_smoke");
        engine::GameObject* body = Object(base + "/Machine/Body");
        ASSERT_TRUE(smoke && body) << line;
        const engine::ParticlePreset* preset = smoke->GetComponent<engine::ParticleEffect>()->Preset();
        ASSERT_NE(preset, nullptr) << line;
        const auto& puff = preset->color[0];
        EXPECT_GE(std::abs(Luminance(puff.r, puff.g, puff.b) - Luminance(*body)), MIN_CONTRAST) << line;
        EXPECT_GE(puff.a, 0.7f) << line;
        EXPECT_GE(preset->size[0] * pixelsPerUnit, MIN_PART_PIXELS) << line;
    }
}

}  // namespace

}  // namespace scene_tests
