#include "engine/core/GameObject.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/Physics.h"
#include "engine/scene/ShapeBounds.h"
#include "engine/scene/Visibility.h"
#include "support/ClipFrom.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::Vec3;
using testing_support::ClipFrom;

// A machine over solids posed on demand: its body bobs (a part, left for later), while the machine's own node
// swells and its flag switches on (what game code may look at, posed every frame).
class AnimatorOnDemand : public testing_support::GameTest {
protected:
    engine::GameObject* machine = world->CreateObject("machine");
    engine::GameObject* body = world->CreateObject("Body", &machine->transform);
    engine::GameObject* flag = world->CreateObject("Flag", &machine->transform);
    Animator* anim = machine->AddComponent<Animator>();
    // Bob is the first state added, so it plays without a trigger. Its three curves cover both
    // kinds: Body can wait, while the scale of the empty path and the flag's activity cannot.
    AnimationClip bob = ClipFrom(R"({"length": 1, "loop": true, "curves": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
        {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]},
        {"path": "Flag", "property": "active", "keys": [[0, 0, "step"], [0.25, 1, "step"]]}]})");
    AnimationClip still = ClipFrom(R"({"length": 0.5, "curves": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 3]]]}]})");

    AnimatorOnDemand()
    {
        // The shape makes the body something that is drawn.
        body->AddComponent<engine::MeshShape>();
        // Off at rest, so finding the flag on later proves that its curve was applied.
        flag->SetActive(false);
        anim->AddState({"Bob", &bob, 0.0f, false, "", 1.0f});
        anim->AddState({"Still", &still, 0.0f, false, "", 1.0f});
        Animator::SetPoseOnDemand(true);
    }
    // Switching off also poses what still waits. This body runs before the members and the world
    // are torn down, so the clips and nodes it needs are still there.
    ~AnimatorOnDemand() override { Animator::SetPoseOnDemand(false); }

    float BodyY() const { return body->transform.LocalPosition().y; }
};

TEST_F(AnimatorOnDemand, PartsWaitForALookWhileTheOwnNodeAndActivityArePosedAtOnce)
{
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);                                  // the part waits
    EXPECT_NEAR(machine->transform.LocalScale().x, 1.5f, 0.02f);      // the own node does not
    EXPECT_TRUE(flag->ActiveSelf());                                  // nor does activity
    Animator::PosePending(*world);
    EXPECT_NEAR(BodyY(), 0.5f, 0.02f);
}

TEST_F(AnimatorOnDemand, LateAndEveryFramePosesAgreeAtEachLook)
{
    // The same clip posed every frame, on a second machine, is the reference.
    Animator::SetPoseOnDemand(false);
    engine::GameObject* other = world->CreateObject("other");
    engine::GameObject* otherBody = world->CreateObject("Body", &other->transform);
    otherBody->AddComponent<engine::MeshShape>();
    auto* reference = other->AddComponent<Animator>();
    reference->AddState({"Bob", &bob, 0.0f, false, "", 1.0f});
    reference->AddState({"Still", &still, 0.0f, false, "", 1.0f});
    Step();   // the reference binds and poses now
    Animator::SetPoseOnDemand(true);
    for (int look = 0; look < 12; ++look) {
        if (look == 5) {
            anim->Play("Still");
            reference->Play("Still");
        }
        Step(7);
        Animator::PosePending(*world);
        const Vec3 late = body->transform.LocalPosition();
        const Vec3 everyFrame = otherBody->transform.LocalPosition();
        EXPECT_EQ(late.y, everyFrame.y) << "look " << look;
        EXPECT_EQ(late.z, everyFrame.z) << "look " << look;
    }
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);   // Still holds Bob's part at rest and ends at its last key
    EXPECT_FLOAT_EQ(body->transform.LocalPosition().z, 3.0f);
}

// Something that reads a world value below the machine: what it sees of the body, as one number.
struct Reader {
    const char* name;
    std::function<float(engine::World&, engine::GameObject& machine, engine::GameObject& body)> look;
    float posed;     // what it sees at 0.5 s, the body bobbed up to 0.5 and the machine swollen to 1.5
    float unposed;   // what it would see of a body left at rest under the swollen machine
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AnimatorOnDemandReaders : public AnimatorOnDemand, public ::testing::WithParamInterface<Reader> {};

// None of the readers asks for the parts left for later to be posed: reading a world value poses them.
TEST_P(AnimatorOnDemandReaders, SeeThePoseOfNowWithoutAskingForIt)
{
    const Reader& reader = GetParam();
    ASSERT_GT(std::abs(reader.posed - reader.unposed), 0.2f);
    StepSeconds(0.5);
    ASSERT_FLOAT_EQ(BodyY(), 0.0f);   // the part's transform waits
    EXPECT_NEAR(reader.look(*world, *machine, *body), reader.posed, 0.05f);
    EXPECT_NEAR(BodyY(), 0.5f, 0.02f);   // posed by the read
}

INSTANTIATE_TEST_SUITE_P(
    Readers, AnimatorOnDemandReaders,
    ::testing::Values(
        Reader{"a world position",
               [](engine::World&, engine::GameObject&, engine::GameObject& body) { return body.transform.Position().y; },
               0.75f, 0.0f},
        Reader{"a world position further down",
               [](engine::World& world, engine::GameObject&, engine::GameObject& body) {
                   engine::GameObject* tip = world.CreateObject("Tip", &body.transform);
                   tip->transform.SetLocalPosition({0, 1, 0});
                   return tip->transform.Position().y;
               },
               2.25f, 1.5f},
        Reader{"shape bounds",
               [](engine::World&, engine::GameObject& machine, engine::GameObject&) {
                   float lowest = 1e9f;
                   engine::ForEachShapeCorner(machine.transform, {}, [&](Vec3 p) { lowest = std::min(lowest, p.y); });
                   return lowest;
               },
               0.0f, -0.75f},
        Reader{"a raycast",
               [](engine::World&, engine::GameObject&, engine::GameObject& body) {
                   body.AddComponent<engine::BoxCollider>();
                   engine::RaycastHit hit;
                   return engine::Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit) ? hit.distance : -1.0f;
               },
               8.5f, 9.25f},
        Reader{"the camera's look",
               [](engine::World& world, engine::GameObject&, engine::GameObject& body) {
                   // The view's bottom edge at y 1.6: the sphere around the body (radius 1.3 under the swollen
                   // machine) reaches above it once bobbed up to 0.75, not at rest.
                   auto* camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
                   camera->orthographicSize = 1.0f;
                   camera->transform().SetPosition({0, 2.6f, -10});
                   engine::Visibility visibility(world);
                   visibility.Look();
                   return visibility.Seen(body) ? 1.0f : 0.0f;
               },
               1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<Reader>& param) {
        std::string name = param.param.name;
        for (char& c : name)
            if (c == ' ' || c == '\'')
                c = '_';
        return name;
    });

TEST_F(AnimatorOnDemand, RestDropsWhatWasLeft)
{
    StepSeconds(0.5);
    anim->Rebind();   // back to rest, with the part still waiting
    Animator::PosePending(*world);
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);

    StepSeconds(0.5);
    anim->SetEnabled(false);
    Animator::PosePending(*world);
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);
}

TEST_F(AnimatorOnDemand, ADestroyedAnimatorLeavesTheListAndTheOthersArePosed)
{
    engine::GameObject* second = world->CreateObject("second");
    engine::GameObject* secondBody = world->CreateObject("Body", &second->transform);
    secondBody->AddComponent<engine::MeshShape>();
    auto* secondAnim = second->AddComponent<Animator>();
    secondAnim->AddState({"Bob", &bob, 0.0f, false, "", 1.0f});
    Step();
    world->Destroy(machine);
    StepSeconds(0.5);   // the first is freed while both were left for later
    Animator::PosePending(*world);
    EXPECT_NEAR(secondBody->transform.LocalPosition().y, 0.5f + 1.0f / 60.0f, 0.02f);
}

TEST_F(AnimatorOnDemand, SwitchingOffPosesWhatWasLeft)
{
    StepSeconds(0.5);
    Animator::SetPoseOnDemand(false);
    // There is no step or look in between: the switch itself must catch up, since nothing would
    // later ask for the waiting pose.
    EXPECT_NEAR(BodyY(), 0.5f, 0.02f);
    StepSeconds(0.25);
    EXPECT_NEAR(BodyY(), 0.75f, 0.02f);   // every frame again
}

}  // namespace
