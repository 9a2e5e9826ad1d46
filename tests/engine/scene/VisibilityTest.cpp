#include "engine/core/GameObject.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/Visibility.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// One list for all loggers, created on first use. It outlives a single test, so the fixture clears
// it before each one.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

class VisibleLogger : public engine::Component {
public:
    void OnBecameVisible() override { Calls().push_back(gameObject->name); }
};

// A camera at the origin looking down +z, 10 units high and (on the default 750 x 1334 screen) about 5.6 wide.
class VisibilityTest : public testing_support::GameTest {
protected:
    // The fixture owns the system and the world is handed a bare pointer to it, so adding and
    // removing must be paired.
    std::unique_ptr<engine::Visibility> visibility = std::make_unique<engine::Visibility>(*world, 0.0f);   // every frame
    engine::Camera* camera = world->CreateObject("Camera")->AddComponent<engine::Camera>();

    VisibilityTest()
    {
        Calls().clear();
        world->AddSystem(visibility.get());
    }
    // The destructor body runs before the members are destroyed, so the world lets go of the
    // system while it still exists. It removes whichever system the pointer holds by then.
    ~VisibilityTest() override { world->RemoveSystem(visibility.get()); }

    // Only the body has a shape, but both nodes log. A call on the machine itself therefore shows
    // that the news travels up from the child.
    engine::GameObject* Machine(const char* name, engine::Vec3 at)
    {
        engine::GameObject* machine = world->CreateObject(name);
        machine->AddComponent<VisibleLogger>();
        machine->transform.SetPosition(at);
        engine::GameObject* body = world->CreateObject(std::string(name) + "Body", &machine->transform);
        body->AddComponent<engine::MeshShape>();
        body->AddComponent<VisibleLogger>();
        return machine;
    }
};

struct ViewCase {
    engine::Vec3 centre;
    float radius;
    bool seen;
};

class CameraView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraView, SeesWhatReachesIntoItsBox)
{
    // The box reaches 4 to each side and 5 up and down, from depth 0.3 to depth 100.
    engine::Camera::ViewVolume view{{0, 0, 0}, engine::Quat::Identity(), 4.0f, 5.0f, 0.3f, 100.0f};
    EXPECT_EQ(view.Sees(GetParam().centre, GetParam().radius), GetParam().seen);
}

// The spheres lie just either side of a border. At x 4.4 the radius of 0.5 reaches in to 3.9,
// inside 4; at 4.6 it reaches only 4.1. At depth 0 it reaches 0.5, past the near plane, and at 101
// it starts at 100.5, beyond the far one.
INSTANTIATE_TEST_SUITE_P(Spheres, CameraView, ::testing::Values(
    ViewCase{{0, 0, 10}, 0.5f, true}, ViewCase{{4.4f, 0, 10}, 0.5f, true}, ViewCase{{4.6f, 0, 10}, 0.5f, false},
    ViewCase{{0, -5.4f, 10}, 0.5f, true}, ViewCase{{0, 5.6f, 10}, 0.5f, false},
    ViewCase{{0, 0, -1}, 0.5f, false}, ViewCase{{0, 0, 0}, 0.5f, true}, ViewCase{{0, 0, 100.4f}, 0.5f, true},
    ViewCase{{0, 0, 101}, 0.5f, false}));

TEST_F(VisibilityTest, AMachineBecomesVisibleOnceWhenItsShapeComesIntoView)
{
    engine::GameObject* machine = Machine("Henroost_1", {0.0f, 0.0f, 10.0f});
    // 40 units to the side is far outside the view, so this machine must never appear in the list.
    Machine("Henroost_2", {40.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Henroost_1Body", "Henroost_1"}));
    Step(5);
    EXPECT_EQ(Calls().size(), 2u);
    // One shape is seen although two components were called: shapes are counted, not listeners.
    EXPECT_EQ(visibility->SeenShapes(), 1);

    machine->transform.SetPosition({-40.0f, 0.0f, 10.0f});
    // A frame has to pass while the machine is away. Moving it out and back between two looks
    // would go unnoticed, and no new call would come.
    Step();
    machine->transform.SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(Calls().size(), 4u);   // out of view and back in: visible again
}

TEST_F(VisibilityTest, TheCameraMovingBringsMachinesIntoView)
{
    Machine("Arm_1", {40.0f, 0.0f, 10.0f});
    Step();
    EXPECT_TRUE(Calls().empty());
    camera->transform().SetPosition({40.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Arm_1Body", "Arm_1"}));
}

// The look remembers each shape's answer while nothing it depends on changes; each of these changes, made
// between two looks to a shape just out of view, must bring it into view.
TEST_F(VisibilityTest, EveryChangeAShapesAnswerDependsOnIsSeenAtTheNextLook)
{
    struct Change {
        const char* what;
        void (*make)(engine::GameObject& hall, engine::GameObject& machine, engine::Camera& camera);
    };
    const Change changes[] = {
        {"the shape grows", [](engine::GameObject&, engine::GameObject& m, engine::Camera&) {
             m.transform.GetChild(0)->gameObject->GetComponent<engine::MeshShape>()->size = {10.0f, 1.0f, 1.0f};
         }},
        {"its parent is scaled", [](engine::GameObject&, engine::GameObject& m, engine::Camera&) {
             m.transform.SetLocalScale({10.0f, 1.0f, 1.0f});
         }},
        {"an ancestor moves", [](engine::GameObject& hall, engine::GameObject&, engine::Camera&) {
             hall.transform.SetPosition({-6.0f, 0.0f, 0.0f});
         }},
        {"the camera zooms out", [](engine::GameObject&, engine::GameObject&, engine::Camera& c) {
             c.orthographicSize *= 4.0f;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        engine::GameObject* hall = world->CreateObject("Hall");
        engine::GameObject* machine = Machine("Henroost_1", {6.0f, 0.0f, 10.0f});
        machine->transform.SetParent(&hall->transform);
        const float zoom = camera->orthographicSize;
        Step(2);
        EXPECT_FALSE(visibility->Seen(*machine));
        change.make(*hall, *machine, *camera);
        Step();
        EXPECT_TRUE(visibility->Seen(*machine));
        camera->orthographicSize = zoom;
        world->Destroy(hall);
        Step();
    }
}

// A chicken: a shadow right under the animated node, and wings under a bare group. Once the shadow is seen,
// the wings tell nobody anything; while nothing of the chicken is seen yet, a wing is still looked at.
TEST_F(VisibilityTest, BarePartsUnderBareGroupsOfASeenNodeAreNotLookedAt)
{
    engine::GameObject* animal = world->CreateObject("animal");
    animal->AddComponent<VisibleLogger>();
    animal->transform.SetPosition({0.0f, 0.0f, 10.0f});
    // These parts have a shape but no logger, so there is nobody on them to tell. Only the animal
    // listens.
    auto part = [&](const char* name, engine::Transform* parent, engine::Vec3 at) {
        engine::GameObject* node = world->CreateObject(name, parent);
        node->transform.SetLocalPosition(at);
        node->AddComponent<engine::MeshShape>();
        return node;
    };
    // Must stay the first child: it is looked at before the wings, and GetChild(0) below relies on
    // it.
    part("Shadow", &animal->transform, {0.0f, 0.0f, 0.0f});
    engine::GameObject* upper = world->CreateObject("Upper", &animal->transform);
    part("WingL", &upper->transform, {0.5f, 0.0f, 0.0f});
    part("WingR", &upper->transform, {-0.5f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(visibility->SeenShapes(), 1);   // the shadow alone
    EXPECT_EQ(Calls(), (std::vector<std::string>{"animal"}));

    // The shadow out of view: the first wing is looked at and seen, and then the second is not looked at.
    animal->transform.GetChild(0)->SetLocalPosition({-40.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(visibility->SeenShapes(), 1);
    EXPECT_TRUE(visibility->Seen(*animal));
}

TEST_F(VisibilityTest, HiddenShapesAndDisabledComponentsAreNotCalled)
{
    engine::GameObject* machine = Machine("EggProgress1", {0.0f, 0.0f, 10.0f});
    machine->GetComponent<VisibleLogger>()->SetEnabled(false);
    // Switching the body off hides the only shape, so nothing is seen at all. Once it is back,
    // only the body is called, because the machine's logger is still disabled.
    machine->transform.GetChild(0)->gameObject->SetActive(false);
    Step();
    EXPECT_TRUE(Calls().empty());
    machine->transform.GetChild(0)->gameObject->SetActive(true);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EggProgress1Body"}));
}

// The look walks the shapes with the holes that disabling leaves: it passes over them, and what it sees is
// still called in the order the shapes were enabled.
TEST_F(VisibilityTest, AShapeSwitchedOffBetweenLooksLeavesAHoleTheLookPassesOver)
{
    Machine("Arm_1", {-1.0f, 0.0f, 10.0f});
    engine::GameObject* middle = Machine("Arm_2", {0.0f, 0.0f, 10.0f});
    Machine("Arm_3", {1.0f, 0.0f, 10.0f});
    middle->transform.GetChild(0)->gameObject->SetActive(false);
    const auto& withHoles = engine::MeshShape::VisibleWithHoles(*world);
    ASSERT_EQ(withHoles.size(), 3u);
    EXPECT_EQ(withHoles[1], nullptr);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Arm_1Body", "Arm_1", "Arm_3Body", "Arm_3"}));
    EXPECT_EQ(visibility->SeenShapes(), 2);
    EXPECT_EQ(engine::MeshShape::Visible(*world).size(), 2u);   // closed up for whoever needs no holes
}

TEST_F(VisibilityTest, TheCameraLooksOnceAPeriodAndAnimatorsPoseOnlyWhatItSaw)
{
    // The old system must leave the world before the assignment destroys it, or the world would
    // keep a dangling pointer.
    world->RemoveSystem(visibility.get());
    visibility = std::make_unique<engine::Visibility>(*world, 0.1f);
    world->AddSystem(visibility.get());
    const engine::Visibility& slow = *visibility;
    engine::GameObject* machine = Machine("Henroost_1", {40.0f, 0.0f, 10.0f});
    auto* anim = machine->AddComponent<engine::Animator>();
    engine::AnimationClip bob;
    std::string error;
    // The clip lifts the body from y 0 to y 1 over one second, so any pose taken after the start
    // shows as a height above 0.
    ASSERT_TRUE(engine::AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 1, "loop": true, "curves": [
        {"path": "Henroost_1Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})"), bob, error));
    anim->AddState({"Bob", &bob, 0.0f, false, "", 1.0f});
    engine::Transform* body = machine->transform.GetChild(0);
    Step(3);
    EXPECT_FALSE(slow.Seen(*machine));
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 0.0f);   // off screen: its clock runs, its pose waits
    EXPECT_GT(anim->NormalizedTime(), 0.0f);

    machine->transform.SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_TRUE(Calls().empty());   // the camera has not looked again yet
    Step(6);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Henroost_1Body", "Henroost_1"}));
    EXPECT_TRUE(slow.Seen(*machine));
    // One more frame lets the animator pose the body now that it has been seen. Its clock ran all
    // the while, so the height is already above 0.
    Step();
    EXPECT_GT(body->LocalPosition().y, 0.0f);
}

TEST_F(VisibilityTest, NoCameraSeesNothing)
{
    Machine("Henroost_1", {0.0f, 0.0f, 10.0f});
    // With no active camera the system still runs, but it finds nothing in view and calls nobody.
    camera->gameObject->SetActive(false);
    Step();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(visibility->SeenShapes(), 0);
}

}  // namespace
