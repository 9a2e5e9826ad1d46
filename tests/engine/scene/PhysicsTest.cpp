/*
 * Checks ray casts against box colliders in a small world built afresh by each test. A helper
 * places boxes, a ray is cast down or sideways at them, and the hit's collider, point, normal and
 * distance are compared with values worked out from the box sizes. Casts name no world or camera,
 * so what they can hit depends on the objects the test has made and left enabled. The last tests
 * build shapes and colliders from JSON rather than by hand.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/io/Template.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/Physics.h"
#include "engine/scene/SceneComponents.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::BoxCollider;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vec3;

namespace {

class PhysicsTest : public testing_support::GameTest {
protected:
    // The box is centred on `position`, so a unit box at y 3 has its top face at 3.5. The returned
    // pointer does not own the collider, which goes when its game object is destroyed.
    BoxCollider* Box(const char* name, Vec3 position, Vec3 size = Vec3::One(), int layer = 0)
    {
        engine::GameObject* go = world->CreateObject(name);
        go->layer = layer;
        go->transform.SetPosition(position);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    // Starts at y 10 and points straight down, so the distance to a hit is 10 minus the height of
    // the face: a top at 3.5 gives 6.5.
    static Ray Down(float x, float z) { return {{x, 10, z}, {0, -1, 0}}; }
};

// Compares each axis on its own within 1e-4. A failure is reported at the lines in here, not at
// the caller's.
void ExpectNear(Vec3 a, Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PhysicsTest, HitsTheNearestBoxWithPointNormalAndDistance)
{
    Box("low", {0, 0, 0});
    // Made second and placed above the first, so taking the first box in creation order would give
    // the wrong collider.
    BoxCollider* high = Box("high", {0, 3, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0.2f, 0.1f), hit));
    EXPECT_EQ(hit.collider, high);
    EXPECT_EQ(hit.transform->gameObject->name, "high");
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    ExpectNear(hit.point, {0.2f, 3.5f, 0.1f});
    ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(PhysicsTest, MissesBesideTheBoxAndLeavesTheHitAlone)
{
    Box("box", {0, 0, 0});
    RaycastHit hit;
    // A marker value: if it is still 42 after the miss, the cast wrote nothing into the hit. The
    // ray at x 0.6 passes just outside the box's half width of 0.5.
    hit.distance = 42.0f;
    EXPECT_FALSE(Physics::Raycast(Down(0.6f, 0), hit));
    EXPECT_EQ(hit.distance, 42.0f);
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsTest, BoxTurnsAndScalesWithItsTransform)
{
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 1, 0.2f});
    // A thin slab 2 wide along x; turned 90 degrees about y it lies along z.
    RaycastHit hit;
    // Before the turn the slab reaches only 0.1 either way along z, so z 0.8 is outside; after it,
    // the half length of 1 lies along z and takes the same ray in.
    EXPECT_FALSE(Physics::Raycast(Down(0, 0.8f), hit));
    box->transform().SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Physics::Raycast(Down(0, 0.8f), hit));
    EXPECT_FALSE(Physics::Raycast(Down(0.8f, 0), hit));
    // The turn about y leaves the height alone: a height of 1 scaled by 4 spans -2 to 2, which
    // puts the top face at 2.
    box->transform().SetLocalScale({1, 4, 1});
    ASSERT_TRUE(Physics::Raycast(Down(0, 0.8f), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, CenterOffsetsTheBoxInLocalSpace)
{
    BoxCollider* box = Box("box", {5, 0, 0});
    // Moves the box to (5, 0, 2) in the world, so it covers z 1.5 to 2.5 and no longer lies under
    // its own object's position.
    box->center = {0, 0, 2};
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Down(5, 0), hit));
    EXPECT_TRUE(Physics::Raycast(Down(5, 2), hit));
}

TEST_F(PhysicsTest, SideFaceGivesItsNormal)
{
    Box("box", {0, 0, 0});
    RaycastHit hit;
    // From x -5 to the face at x -0.5 is 4.5, and the normal points back against the ray.
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 0, 0}, {1, 0, 0}}, hit));
    ExpectNear(hit.normal, {-1, 0, 0});
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

struct FilterCase {
    const char* name;
    float maxDistance;
    int layerMask;
    const char* expected;   // nullptr: no hit
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct for
// failures to show the case's name.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class PhysicsFilter : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PhysicsFilter, ChoosesByDistanceAndLayer)
{
    Box("near", {0, 5, 0}, Vec3::One(), 3);   // top face at 5.5: 4.5 from the ray's start
    Box("far", {0, 0, 0}, Vec3::One(), 0);    // top face at 0.5: 9.5 away
    RaycastHit hit;
    const bool found = Physics::Raycast(Down(0, 0), GetParam().maxDistance, hit, GetParam().layerMask);
    // The early return also keeps the null `expected` away from the string comparison below.
    if (!GetParam().expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.transform->gameObject->name, GetParam().expected);
}

// The masks hold one bit per layer: `~(1 << 3)` drops only the near box, and a mask of 1 keeps
// only layer 0, the far one. The lengths sit on either side of the faces at 4.5 and 9.5, and a ray
// that ends exactly on a face counts as a hit.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFilter, ::testing::Values(
    FilterCase{"AllLayers", 100.0f, ~0, "near"},
    FilterCase{"NearLayerMaskedOut", 100.0f, ~(1 << 3), "far"},
    FilterCase{"OnlyTheNearLayer", 100.0f, 1 << 3, "near"},
    FilterCase{"NoLayer", 100.0f, 0, nullptr},
    FilterCase{"ShortRayStopsBeforeTheNear", 4.4f, ~0, nullptr},
    FilterCase{"RayEndingOnTheNearFace", 4.5f, ~0, "near"},
    FilterCase{"ShortRayPastTheMaskedNear", 9.0f, 1, nullptr},
    FilterCase{"LongEnoughPastTheMaskedNear", 9.5f, 1, "far"}),
    [](const ::testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, RayStartingInsideABoxHitsTheNextOne)
{
    // Spans y 9 to 11, so the ray's start at 10 is inside it.
    Box("around", {0, 10, 0}, {2, 2, 2});
    Box("below", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit));
    EXPECT_EQ(hit.transform->gameObject->name, "below");
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit)
{
    BoxCollider* a = Box("a", {0, 0, 0});
    BoxCollider* b = Box("b", {0, -2, 0});
    BoxCollider* c = Box("c", {0, -4, 0});
    RaycastHit hit;
    a->SetEnabled(false);
    b->gameObject->SetActive(false);
    // `c` dangles from here on and must not be used again.
    world->DestroyImmediate(c->gameObject);
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit));
    b->gameObject->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit));
    // `a` is higher and would be hit first, but it is still disabled.
    EXPECT_EQ(hit.transform->gameObject->name, "b");
}

TEST_F(PhysicsTest, CameraRayThroughABoxOnScreenHitsIt)
{
    engine::Platform().screenWidth = 750;
    engine::Platform().screenHeight = 1334;
    engine::GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 20, 0});
    cam->transform.SetEulerAngles({90, 0, 0});   // looking straight down
    auto* camera = cam->AddComponent<engine::Camera>();
    Box("target", {3, 0, -2});
    const Vec3 screen = camera->WorldToScreenPoint({3, 0, -2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit));
    EXPECT_EQ(hit.transform->gameObject->name, "target");
    // With the default view 10 units high, 1334 pixels give 133.4 a unit, so the box reaches 66.7
    // pixels from its centre and 100 pixels lands beside it.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({screen.x + 100, screen.y}), hit));
}

TEST_F(PhysicsTest, TemplatesBuildShapesAndColliders)
{
    // Comes before `Instantiate`, which has to turn the type names in the JSON into components.
    engine::RegisterSceneComponents();
    const auto node = nlohmann::json::parse(R"({"name": "Crate", "components": [
        {"type": "MeshShape", "shape": "Cylinder", "color": [1, 0.8, 0.2], "size": [2, 3, 4]},
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4]}]})");
    engine::GameObject* crate = engine::Template::Instantiate(node, nullptr);
    ASSERT_NE(crate, nullptr);
    const auto* shape = crate->GetComponent<engine::MeshShape>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape, engine::ShapeKind::Cylinder);
    EXPECT_FLOAT_EQ(shape->color.g, 0.8f);
    // The JSON gives three colour numbers, and the missing alpha is filled in as 1.
    EXPECT_FLOAT_EQ(shape->color.a, 1.0f);
    EXPECT_EQ(shape->size, (Vec3{2, 3, 4}));
    const auto* collider = crate->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->center, (Vec3{0, 1, 0}));
    EXPECT_EQ(engine::MeshShape::Visible(*world).size(), 1u);
    world->DestroyImmediate(crate);
    EXPECT_TRUE(engine::MeshShape::Visible(*world).empty());
    EXPECT_TRUE(BoxCollider::Enabled(*world).empty());
}

TEST_F(PhysicsTest, UnknownShapeWarnsAndStaysABox)
{
    engine::GameObject* go = world->CreateObject("odd");
    auto* shape = go->AddComponent<engine::MeshShape>();
    // A name that matches no shape is logged and leaves the field at the box it started as.
    shape->LoadFields(nlohmann::json::parse(R"({"shape": "Teapot"})"));
    EXPECT_EQ(shape->shape, engine::ShapeKind::Box);
    EXPECT_TRUE(log.ContainsPart("unknown shape \"Teapot\""));
}

}  // namespace
