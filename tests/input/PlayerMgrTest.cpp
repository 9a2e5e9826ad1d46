#include "support/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/io/Template.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/ui/RectTransform.h"
#include "input/CameraCtrl.h"
#include "input/PlayerMgr.h"
#include "model/EggWhiteProductInfo.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/EggWhiteProductView.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/HenRoostView.h"
#include "scene/SceneComponents.h"
#include "ui/WindowMgr.h"
#include "windows/MainWindow.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

using input::PlayerMgr;

// The game started from Scenes/Main on a 1080 x 1920 screen, the pointer input and the camera started in the
// start-up's order, and the pointer driven through the input feed, so the main window sends the messages.
class PlayerMgrTest : public testing_support::GameTest {
protected:
    PlayerMgrTest()
    {
        engine::Platform().screenWidth = 1080;
        engine::Platform().screenHeight = 1920;
        scene::RegisterSceneViewComponents();
        PlayerMgr::Instance().InitMsg();
        engine::Template::LoadScene("Scenes/Main");
        Frame();
        input::CameraCtrl::Instance().Init();
        auto& views = scene::FactoryViewMgr::Instance();
        if (!views.CurFactoryView)
            views.Init();
        view = views.CurFactoryView;
    }
    ~PlayerMgrTest() override
    {
        engine::InputFeed::Reset();
        engine::Platform().screenWidth = 750;
        engine::Platform().screenHeight = 1334;
    }

    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine::InputFeed::BeginFrame();
            world->Step(FRAME);
        }
    }
    void Tap(engine::Vec2 down, engine::Vec2 up)
    {
        engine::InputFeed::MouseDown(0, down);
        Frame();
        if (!(up == down)) {
            engine::InputFeed::MouseMove(up);
            Frame();
        }
        engine::InputFeed::MouseUp(0, up);
        Frame();
    }
    engine::Vec2 OnScreen(engine::Vec3 point) const
    {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(point);
        return {p.x, p.y};
    }
    engine::Vec2 OnScreen(std::string_view path) const
    {
        engine::Transform* node = view->transform().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? OnScreen(node->Position()) : engine::Vec2{};
    }
    // The node a pick at a screen point would hit, null for none.
    static engine::GameObject* HitAt(engine::Vec2 p)
    {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Camera::Main()->ScreenPointToRay(p), hit))
            return nullptr;
        return hit.transform->gameObject;
    }
    static std::vector<std::string> OpenWindows() { return ui::WindowMgr::Instance().OpenList(); }
    static bool IsOpen(std::string_view name) { return ui::WindowMgr::Instance().IsOpen(name); }

    // The egg collection line: always built, tagged "EggCollect".
    engine::Vec2 LinePoint() const { return OnScreen("EggCollect/Line"); }
    // One pixel along the line on screen, so that a release some pixels away still lands on the line.
    engine::Vec2 AlongTheLine() const
    {
        const engine::Vec3 centre = view->transform().Find("EggCollect/Line")->Position();
        const engine::Vec2 d = OnScreen(centre + engine::Vec3{0.0f, 0.0f, -1.0f}) - OnScreen(centre);
        return d * (1.0f / std::hypot(d.x, d.y));
    }
    static std::vector<engine::Transform*> AllNodes(engine::Transform& root)
    {
        std::vector<engine::Transform*> out{&root};
        for (size_t i = 0; i < out.size(); ++i)
            for (engine::Transform* c : out[i]->Children())
                out.push_back(c);
        return out;
    }
    template <class T>
    T* FindView() const
    {
        for (engine::Transform* t : AllNodes(view->transform()))
            if (T* v = t->gameObject->GetComponent<T>())
                return v;
        return nullptr;
    }

    scene::FactoryView* view = nullptr;
};

TEST_F(PlayerMgrTest, TheFixtureSeesTheLineUnderItsPoint)
{
    ASSERT_NE(view, nullptr);
    engine::GameObject* hit = HitAt(LinePoint());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->tag, "EggCollect");
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"MainWindow"});
}

struct TapCase {
    const char* name;
    float offset;   // pixels between press and release
    bool opens;
};

class PlayerTap : public PlayerMgrTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(PlayerTap, AReleaseCloserThanAScreenTwentiethIsATap)
{
    const engine::Vec2 p = LinePoint();
    // A hundredth of a pixel over: rounding the slanted offset must not turn 54 pixels into 53.99.
    const engine::Vec2 release = p + AlongTheLine() * (GetParam().offset + 0.01f);
    Tap(p, release);
    ASSERT_NE(HitAt(release), nullptr);
    EXPECT_EQ(IsOpen("EggCollectionWindow"), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(On1080Pixels, PlayerTap, ::testing::Values(
    TapCase{"Still", 0.0f, true}, TapCase{"Px53", 53.0f, true}, TapCase{"Px54", 54.0f, false},
    TapCase{"Px80", 80.0f, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerMgrTest, AThirtyPixelReleasePansTheCameraAndTaps)
{
    const engine::Vec2 p = LinePoint();
    const engine::Vec3 before = input::CameraCtrl::Instance().targetPos;
    Tap(p, p + engine::Vec2{0.0f, 30.0f});
    EXPECT_NE(input::CameraCtrl::Instance().targetPos, before);
    EXPECT_TRUE(IsOpen("EggCollectionWindow"));
}

TEST_F(PlayerMgrTest, EmptyGroundAndHenRoostsOpenNothing)
{
    for (const engine::Vec2 p : {OnScreen(FindView<scene::HenRoostView>()->transform().Position() + engine::Vec3{0.0f, 0.7f, 0.75f}), OnScreen(engine::Vec3{-9.0f, 0.0f, 8.0f})}) {
        EXPECT_EQ(HitAt(p), nullptr);
        Tap(p, p);
    }
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"MainWindow"});
}

TEST_F(PlayerMgrTest, AReleaseAfterAPressOnTheUiComparesWithThePreviousPress)
{
    const auto* rt = windows::MainWindow::Instance()->btnCollect->gameObject->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const engine::Vec2 button = rt->ScreenRect().Center();
    const engine::Vec2 p = LinePoint();

    // No press yet: the release is measured from the zero vector.
    engine::InputFeed::MouseDown(0, button);
    Frame();
    engine::InputFeed::MouseMove(p);
    Frame();
    engine::InputFeed::MouseUp(0, p);
    Frame();
    EXPECT_FALSE(IsOpen("EggCollectionWindow"));

    // A press on the scene far from the line, then one on the button: the release near the first press taps.
    const engine::Vec2 first = p + engine::Vec2{-40.0f, 0.0f};
    Tap(first, first + engine::Vec2{0.0f, 200.0f});   // a drag, so nothing opens
    ASSERT_EQ(OpenWindows(), std::vector<std::string>{"MainWindow"});
    engine::InputFeed::MouseDown(0, button);
    Frame();
    engine::InputFeed::MouseMove(p);
    Frame();
    engine::InputFeed::MouseUp(0, p);
    Frame();
    EXPECT_TRUE(IsOpen("EggCollectionWindow"));
}

class ProductLinePick : public PlayerMgrTest {
protected:
    ProductLinePick()
    {
        model::FactoryInfo& factory = *model::FactoryMgr::Instance().GetCurFactory();
        factory.EggProcessingDic().begin()->second.Unlock();
        line = &factory.EggWhiteDic().begin()->second;
        line->Unlock();
        Frame();
        ui::WindowMgr::Instance().CloseWindow("NewProductWindow");   // buying a product line announces it
        Frame(60);
        lineView = FindLineView();
    }
    scene::EggWhiteProductView* FindLineView() const
    {
        for (engine::Transform* t : AllNodes(view->transform()))
            if (auto* v = t->gameObject->GetComponent<scene::EggWhiteProductView>(); v && v->Info == line)
                return v;
        return nullptr;
    }
    // Puts the camera over a world point, keeping its angle, so a tap can reach it.
    void LookAt(engine::Vec3 point)
    {
        engine::Transform& cam = engine::Camera::Main()->transform();
        cam.SetPosition(point - cam.Forward() * 30.0f);
    }
    engine::GameObject* FirstCarton() const
    {
        for (engine::Transform* t : AllNodes(lineView->transform()))
            if (t->gameObject->tag == "CollectExProduct" && t->gameObject->ActiveInHierarchy())
                return t->gameObject;
        return nullptr;
    }

    model::EggWhiteProductInfo* line = nullptr;
    scene::EggWhiteProductView* lineView = nullptr;
};

TEST_F(ProductLinePick, ATapOnTheLineOpensItsWindow)
{
    ASSERT_NE(lineView, nullptr);
    const engine::Vec3 body = lineView->transform().Find("Machine/Body")->Position();
    LookAt(body);
    // The lower front corner: the line's floating upgrade button covers the middle of the body on screen.
    const engine::Vec2 p = OnScreen(body + engine::Vec3{0.9f, -0.5f, -0.8f});
    ASSERT_NE(HitAt(p), nullptr);
    Tap(p, p);
    EXPECT_TRUE(IsOpen("EggWhiteProcessingWindow"));
}

TEST_F(ProductLinePick, ATapOnTheLinesCartonCollectsAndOpensNoWindow)
{
    ASSERT_NE(lineView, nullptr);
    line->exJarNumber = 5;
    lineView->RefreshExJar();
    engine::GameObject* carton = FirstCarton();
    ASSERT_NE(carton, nullptr);
    const engine::Vec3 top = carton->transform.Position() + engine::Vec3{0.0f, 0.15f, 0.3f};
    LookAt(top);
    const engine::Vec2 p = OnScreen(top);
    ASSERT_NE(HitAt(p), nullptr);
    ASSERT_EQ(HitAt(p)->tag, "CollectExProduct");
    Tap(p, p);
    ASSERT_NE(PlayerMgr::Instance().hitInfo.transform, nullptr);
    EXPECT_EQ(PlayerMgr::Instance().hitInfo.transform->gameObject->tag, "CollectExProduct");   // the pick ran
    // Selling the cartons asks for an interstitial (the ad overlay); no upgrade window opens.
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"MainWindow", "AdOverlayWindow"}));
    EXPECT_EQ(line->exJarNumber, 0);   // the cartons were sold
}

}  // namespace
