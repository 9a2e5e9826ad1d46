#include "engine/io/Template.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UiTest.h"
#include "ui/TolvPointerHitTester.h"
#include "ui/UIRootTwoD.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using ui::TolvPointerHitTester;

// A main camera looking at the origin and a second one three units to its right, both 10 units back with an
// orthographic size of 5 (133.4 pixels a unit on the 750 x 1334 screen), and a world-space canvas over a
// machine at (1, 2, 0), as the unlock buttons are, holding one image centred at (1.2, 2.1).
class PointerHitTesterTest : public ui_test::UiTest {
protected:
    PointerHitTesterTest()
    {
        mainCamera = MakeCamera("Main Camera", 0.0f);
        mainCamera->gameObject->tag = "MainCamera";
        sideCamera = MakeCamera("Side Camera", 3.0f);
        engine::GameObject* machine = world->CreateObject("HenRoost");
        machine->transform.SetPosition({1, 2, 0});
        worldCanvas = Canvas("UnlockUI", 0, &machine->transform, engine::RenderMode::WorldSpace);
        worldCanvas->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
        worldCanvas->transform.SetLocalScale({0.01f, 0.01f, 0.01f});
        Picture("btnUnlock", worldCanvas, {20, 10}, {40, 40});
    }

    engine::Camera* MakeCamera(const char* name, float x)
    {
        engine::GameObject* go = world->CreateObject(name);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        go->transform.SetPosition({x, 0, -10});
        return camera;
    }
    // Where the image's centre is on screen seen through a camera `cameraX` units to the right.
    static Vec2 ImageSeenFrom(float cameraX) { return {375 + (1.2f - cameraX) * 133.4f, 667 + 2.1f * 133.4f}; }

    engine::Camera* mainCamera = nullptr;
    engine::Camera* sideCamera = nullptr;
    engine::GameObject* worldCanvas = nullptr;
};

TEST_F(PointerHitTesterTest, WithoutOneAWorldCanvasIsHitThroughTheMainCamera)
{
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(0.0f)));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(3.0f)));
}

TEST_F(PointerHitTesterTest, ItsTargetCameraIsTheOneItsCanvasIsHitThrough)
{
    auto* tester = worldCanvas->AddComponent<TolvPointerHitTester>();
    tester->TargetCamera = sideCamera;
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(0.0f)));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(3.0f)));
    int clicks = 0;
    engine::GameObject* image = worldCanvas->transform.Find("btnUnlock")->gameObject;
    image->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Tap(ImageSeenFrom(3.0f));
    EXPECT_EQ(clicks, 1);   // the engine's pointer events go through it
    tester->SetEnabled(false);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(0.0f)));   // a disabled one is passed over
}

TEST_F(PointerHitTesterTest, WithoutATargetItTakesTheMainCameraOnFirstUseAndKeepsIt)
{
    auto* tester = worldCanvas->AddComponent<TolvPointerHitTester>();
    EXPECT_EQ(tester->TargetCamera, nullptr);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(0.0f)));
    EXPECT_EQ(tester->TargetCamera, mainCamera);
    // The main camera changes; the kept one stays.
    mainCamera->gameObject->tag = "Untagged";
    sideCamera->gameObject->tag = "MainCamera";
    ASSERT_EQ(engine::Camera::Main(), sideCamera);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(0.0f)));
    EXPECT_EQ(tester->TargetCamera, mainCamera);
}

TEST_F(PointerHitTesterTest, AKeptCameraThatIsDestroyedIsLetGoForTheMainOne)
{
    auto* tester = worldCanvas->AddComponent<TolvPointerHitTester>();
    tester->TargetCamera = sideCamera;
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(3.0f)));
    world->DestroyImmediate(sideCamera->gameObject);   // a scene change, say
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(ImageSeenFrom(0.0f)));
    EXPECT_EQ(tester->TargetCamera, mainCamera);
}

TEST_F(PointerHitTesterTest, ItCachesItsCanvasAndRaycastsThatCanvasAlone)
{
    auto* tester = worldCanvas->AddComponent<TolvPointerHitTester>();
    EXPECT_EQ(tester->CachedCanvas(), worldCanvas->GetComponent<engine::Canvas>());
    // A screen-space image over the same spot is the top-most hit, but not this canvas's.
    const Vec2 spot = ImageSeenFrom(0.0f);
    engine::GameObject* hud = Canvas("Hud", 0);
    Picture("cover", hud, {spot.x - 375, spot.y - 667}, {40, 40});
    const auto all = engine::EventSystem::RaycastAll(spot);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name, "cover");
    const auto own = tester->Raycast(spot);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].gameObject->name, "btnUnlock");
    EXPECT_TRUE(tester->Raycast(ImageSeenFrom(3.0f)).empty());
}

TEST_F(PointerHitTesterTest, EachLayerPanelOfTheUiRootCarriesOne)
{
    engine::Template::LoadScene("Scenes/Main");
    ui::UIRootTwoD* root = ui::UIRootTwoD::Instance();
    ASSERT_NE(root, nullptr);
    for (engine::Canvas* panel : {root->normalCanvas, root->modalCanvas, root->tipCanvas, root->systemCanvas}) {
        ASSERT_NE(panel, nullptr);
        const auto* tester = panel->gameObject->GetComponent<TolvPointerHitTester>();
        ASSERT_NE(tester, nullptr) << panel->gameObject->name;
        EXPECT_EQ(tester->CachedCanvas(), panel) << panel->gameObject->name;
    }
}

}  // namespace
