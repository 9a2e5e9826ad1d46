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
    EXPECT_NE(Camera::Main(), tagged);
    EXPECT_EQ(Camera::Main()->gameObject->name, "Tagged too");
    tagged->gameObject->SetActive(true);
    EXPECT_EQ(Camera::Main(), tagged);

    tagged->SetEnabled(false);
    plain->SetEnabled(false);
    world->FindRoot("Tagged too")->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
}

TEST_F(CameraMainTest, ForgetsDestroyedCamerasAndThoseOfOtherWorlds)
{
    Camera* tagged = Add("Tagged", "MainCamera");
    Camera* plain = Add("Plain");
    world->Destroy(tagged->gameObject);
    EXPECT_EQ(Camera::Main(), plain);
    plain->gameObject->DestroyComponent(plain);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* here = Add("Here");
    {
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
    const testing_support::ScreenScope screen{testing_support::REFERENCE_SCREEN};
};

constexpr float REFERENCE_HALF_WIDTH = 8.0f * 750.0f / 1334.0f;

TEST_P(CameraFit, EveryScreenSeesTheReferenceViewAndMoreAlongItsLongerSide)
{
    const FitCase& c = GetParam();
    Camera* camera = world->CreateObject("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    camera->referenceScreen = {750.0f, 1334.0f};
    camera->transform().SetPosition({0, 0, -10});
    testing_support::ScreenScope::Use({c.name, c.width, c.height});
    EXPECT_NEAR(camera->HalfHeight(), c.halfHeight, 1e-3f);
    EXPECT_NEAR(camera->View().halfWidth, c.halfWidth, 1e-3f);
    // The view's corner is the screen's corner.
    const engine::Vec3 corner = camera->WorldToScreenPoint({c.halfWidth, c.halfHeight, 0});
    EXPECT_NEAR(corner.x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(corner.y, static_cast<float>(c.height), 0.01f);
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

TEST_F(CameraMainTest, WithoutAReferenceScreenTheSizeIsHalfTheHeightOnEveryScreen)
{
    const testing_support::ScreenScope screen({"TallPhone", 390, 844});
    Camera* camera = Add("Plain");
    camera->orthographicSize = 8.0f;
    EXPECT_FLOAT_EQ(camera->HalfHeight(), 8.0f);
    EXPECT_FLOAT_EQ(camera->View().halfWidth, 8.0f * 390.0f / 844.0f);
}

}  // namespace
