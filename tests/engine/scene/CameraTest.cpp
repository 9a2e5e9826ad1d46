/*
 * Checks which Camera counts as the main one, how a view is fitted to the screen, how points map
 * between world and screen, and whether a sphere is in view. The main-camera tests depend on the
 * order in which cameras are made and on which world is current. The fit tests switch the screen
 * size through ScreenScope. The view volume tests compare the quick answer of Sees with its exact
 * one for the same spheres.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "support/GameTest.h"
#include "support/ScreenScope.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Camera;

namespace {

class CameraMainTest : public testing_support::GameTest {
protected:
    // The tag is set before the component is added, so the camera's object already carries it when
    // the camera joins. The order of the calls to Add is the order that "first" refers to in the
    // tests.
    Camera* Add(const char* name, const char* tag = "Untagged")
    {
        engine::GameObject* go = world->CreateObject(name);
        go->tag = tag;
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraMainTest, PrefersTheFirstTaggedCameraElseTheFirstActiveOne)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = Add("Plain");
    Camera* second = Add("Second");
    EXPECT_EQ(Camera::Main(), plain);
    Camera* tagged = Add("Tagged", "MainCamera");
    Add("Tagged too", "MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);

    tagged->gameObject->SetActive(false);
    // With Tagged inactive, the other tagged camera wins over Plain and Second, although both of
    // those were made before it.
    EXPECT_NE(Camera::Main(), tagged);
    EXPECT_EQ(Camera::Main()->gameObject->name, "Tagged too");
    // Once active again, Tagged takes back its place ahead of "Tagged too": switching a camera off
    // and on does not move it to the end.
    tagged->gameObject->SetActive(true);
    EXPECT_EQ(Camera::Main(), tagged);

    // Covers both ways of dropping out: two cameras have their component disabled and one has its
    // object deactivated. That leaves Second, which is untagged and was not the first made.
    tagged->SetEnabled(false);
    plain->SetEnabled(false);
    world->FindRoot("Tagged too")->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
}

TEST_F(CameraMainTest, ForgetsDestroyedCamerasAndThoseOfOtherWorlds)
{
    Camera* tagged = Add("Tagged", "MainCamera");
    Camera* plain = Add("Plain");
    // Here the whole object goes; two lines below, only the component is destroyed and its object
    // stays.
    world->Destroy(tagged->gameObject);
    EXPECT_EQ(Camera::Main(), plain);
    plain->gameObject->DestroyComponent(plain);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* here = Add("Here");
    {
        // The inner block makes this world end while the fixture's world is current again. Before
        // that, Main must return the untagged camera here even though a tagged one is still alive
        // in the other world; after it, the answer must not change.
        engine::World other;
        other.MakeCurrent();
        other.CreateObject("There")->tag = "MainCamera";
        Camera* there = other.FindRoot("There")->AddComponent<Camera>();
        EXPECT_EQ(Camera::Main(), there);
        world->MakeCurrent();
        EXPECT_EQ(Camera::Main(), here);
    }
    EXPECT_EQ(Camera::Main(), here);
}

struct FitCase {
    const char* name;
    int width, height;
    float halfWidth, halfHeight;   // of the view, for a size of 8 fitted to 750 x 1334
};

class CameraFit : public testing_support::GameTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // Lives as long as the fixture, while the test body switches to the case's own screen with
    // Use.
    const testing_support::ScreenScope screen{testing_support::REFERENCE_SCREEN};
};

// About 4.498 world units, half the width that a half height of 8 gives on the reference screen.
constexpr float REFERENCE_HALF_WIDTH = 8.0f * 750.0f / 1334.0f;

// The reference view must fit whole, so the tighter side decides. On 390 x 844 the half width
// stays at 4.498 and the half height grows to 4.498 * 844 / 390, about 9.73. On 1280 x 720 the
// half height stays at 8 and the half width grows to about 14.22.
TEST_P(CameraFit, EveryScreenSeesTheReferenceViewAndMoreAlongItsLongerSide)
{
    const FitCase& c = GetParam();
    Camera* camera = world->CreateObject("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    camera->referenceScreen = {750.0f, 1334.0f};
    // With x and y at 0 the view is centred on the origin, so its half extents are also the world
    // coordinates of its upper right corner.
    camera->transform().SetPosition({0, 0, -10});
    testing_support::ScreenScope::Use({c.name, c.width, c.height});
    EXPECT_NEAR(camera->HalfHeight(), c.halfHeight, 1e-3f);
    EXPECT_NEAR(camera->View().halfWidth, c.halfWidth, 1e-3f);
    // The view's corner is the screen's corner.
    const engine::Vec3 corner = camera->WorldToScreenPoint({c.halfWidth, c.halfHeight, 0});
    EXPECT_NEAR(corner.x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(corner.y, static_cast<float>(c.height), 0.01f);
    // Screen y grows upwards, so (width, 0) is the lower right corner; on the 768 x 1024 tablet it
    // maps back to x 6 and y -8.
    const engine::Vec3 back = camera->ScreenToWorldPoint({static_cast<float>(c.width), 0.0f, 10.0f});
    EXPECT_NEAR(back.x, c.halfWidth, 1e-3f);
    EXPECT_NEAR(back.y, -c.halfHeight, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFit, ::testing::Values(
    FitCase{"Reference", 750, 1334, REFERENCE_HALF_WIDTH, 8.0f},
    // Taller: the same width, more above and below.
    FitCase{"TallPhone", 390, 844, REFERENCE_HALF_WIDTH, REFERENCE_HALF_WIDTH * 844.0f / 390.0f},
    // Wider: the same height, more to the sides.
    FitCase{"Tablet", 768, 1024, 8.0f * 768.0f / 1024.0f, 8.0f},
    FitCase{"Landscape", 1280, 720, 8.0f * 1280.0f / 720.0f, 8.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// Without a reference the height is fixed and the width follows the screen: 8 * 390 / 844 is about
// 3.70, narrower than the 4.498 the reference would have kept.
TEST_F(CameraMainTest, WithoutAReferenceScreenTheSizeIsHalfTheHeightOnEveryScreen)
{
    const testing_support::ScreenScope screen({"TallPhone", 390, 844});
    Camera* camera = Add("Plain");
    camera->orthographicSize = 8.0f;
    EXPECT_FLOAT_EQ(camera->HalfHeight(), 8.0f);
    EXPECT_FLOAT_EQ(camera->View().halfWidth, 8.0f * 390.0f / 844.0f);
}

}  // namespace

namespace {

// Spheres scattered close around every face of a turned camera's box, where the quick answer from the
// rotation's matrix must hand over to the exact test: each answer must be the one a volume without the
// matrix gives, to the last rounding.
TEST(CameraViewVolume, TheQuickAnswerIsAlwaysTheExactOne)
{
    struct Turn {
        engine::Vec3 euler;
        engine::Vec3 at;
    };
    // From no rotation at all to a turn about all three axes far from the origin, where floats are
    // coarser and rounding differs most.
    const Turn turns[] = {{{0, 0, 0}, {0, 0, 0}}, {{35, -20, 0}, {3.5f, 40.0f, -12.0f}},
                          {{90, 0, 0}, {0, 60, 0}}, {{12.5f, 200, 33}, {-1000, 5, 7}}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.euler.x);
        engine::World world;
        engine::GameObject* object = world.CreateObject("Camera");
        object->transform.SetPosition(turn.at);
        object->transform.SetEulerAngles(turn.euler);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->nearClip = 0.3f;
        camera->farClip = 50.0f;
        const engine::Camera::ViewVolume quick = camera->View(0.56f);
        // Without rows both volumes would take the same path, and comparing them would prove
        // nothing.
        ASSERT_TRUE(quick.hasRows);
        // A copy with only the flag cleared, so the two volumes hold the same numbers and differ
        // only in how they decide.
        engine::Camera::ViewVolume exact = quick;
        exact.hasRows = false;
        const engine::Quat rotation = object->transform.Rotation();
        int checked = 0;
        int seen = 0;
        // Along each local axis, offsets that step across the face in amounts from far away to one ulp.
        for (int axis = 0; axis < 3; ++axis)
            for (float face : {-1.0f, 1.0f})
                for (float step = 1e-7f; step < 10.0f; step *= 3.7f)
                    for (float side : {-1.0f, 0.0f, 1.0f}) {
                        const float radius = 0.25f;
                        const float limits[3] = {quick.halfWidth, quick.halfHeight, 0.0f};
                        // Depth 10 lies between the near clip of 0.3 and the far clip of 50. Just
                        // one component is replaced below, so each sphere probes a single face.
                        engine::Vec3 local{0.3f, -0.2f, 10.0f};
                        float* component = axis == 0 ? &local.x : axis == 1 ? &local.y : &local.z;
                        // The base position is one radius outside the face, where the sphere just
                        // touches it: 50 + 0.25 = 50.25 for the far clip and 0.3 - 0.25 = 0.05 for
                        // the near one. The side then moves it inwards, leaves it touching or
                        // moves it outwards.
                        if (axis < 2)
                            *component = face * (limits[axis] + radius) + side * step;
                        else
                            *component = (face < 0 ? quick.nearClip - radius : quick.farClip + radius) + side * step;
                        const engine::Vec3 centre = turn.at + rotation.Rotate(local);
                        EXPECT_EQ(quick.Sees(centre, radius), exact.Sees(centre, radius))
                            << "axis " << axis << " face " << face << " step " << step << " side " << side;
                        ++checked;
                        seen += exact.Sees(centre, radius);
                    }
        // Each turn checks 3 axes, 2 faces, 15 steps and 3 sides, 270 spheres, so 68 to 201 of
        // them must be seen. A test that always gave one answer would fail here.
        EXPECT_GT(seen, checked / 4);        // both answers occur near every face
        EXPECT_LT(seen, checked * 3 / 4);
    }
}

TEST(CameraViewVolume, AVolumeMadeByHandOrWithAStretchedRotationIsDecidedExactly)
{
    const engine::Camera::ViewVolume byHand{{0, 0, 0}, engine::Quat::Identity(), 4.0f, 5.0f, 0.3f, 100.0f};
    EXPECT_FALSE(byHand.hasRows);
    engine::Camera::ViewVolume stretched = byHand;
    stretched.inverseRotation = {0.0f, 0.0f, 0.0f, 2.0f};   // not of unit length: no rows taken
    stretched.TakeRows();
    EXPECT_FALSE(stretched.hasRows);
    // The sphere's near edge is at 4.4 - 0.5 = 3.9, inside the half width of 4, so it reaches into
    // the view although its centre is outside.
    EXPECT_TRUE(stretched.Sees({4.4f, 0, 10}, 0.5f));
}

}  // namespace
