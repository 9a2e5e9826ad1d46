// A purchase the player sees happen: a machine bought off the middle of the screen comes to the middle (as far as
// the pan area lets the camera go), and a window that opens over the scene with the purchase (the new product's,
// an advertisement) holds the machine's rise until it has closed.
#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "input/CameraCtrl.h"
#include "model/BaseMachineInfo.h"
#include "model/CurrencyMgr.h"
#include "model/EggProcessingInfo.h"
#include "model/FactoryInfo.h"
#include "model/HenRoostInfo.h"
#include "scene/BaseMachineView.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/FactoryView.h"
#include "scene/HenRoostView.h"
#include "scene/OnScreen.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace scene_tests {

namespace {

using input::CameraCtrl;

class PurchaseInViewTest : public SceneTest {
protected:
    PurchaseInViewTest()
    {
        tutorial::TutorialMgr::Instance().SetTutorialID(3);
        Step();
        model::CurrencyMgr::Instance().SetGold(1e9);
    }

    static CameraCtrl& Ctrl() { return CameraCtrl::Instance(); }
    static engine::Camera& Camera() { return *engine::Camera::Main(); }

    static void PlaceCamera(engine::Vec3 at)
    {
        Ctrl().targetPos = at;
        Ctrl().velocity = {};
        Camera().transform().SetPosition(at);
    }

    // Where the camera stands, at its height, to show `world` in the middle of the screen.
    static engine::Vec3 CentringPosition(engine::Vec3 world)
    {
        const engine::Vec3 forward = Camera().transform().Forward();
        const float height = Ctrl().defaultPos.y;
        return world - forward * ((world.y - height) / forward.y);
    }

    static void CloseAllButTheMainWindow()
    {
        auto& windows = ui::WindowMgr::Instance();
        for (const std::string& name : std::vector<std::string>(windows.OpenList()))
            if (name != "MainWindow")
                windows.CloseWindow(name);
    }

    static void Click(scene::BaseMachineView& view) { view.btnUnlock->Click(); }

    static engine::Vec2 ScreenMiddle()
    {
        return {static_cast<float>(engine::Platform().screenWidth) / 2.0f,
                static_cast<float>(engine::Platform().screenHeight) / 2.0f};
    }
};

struct OffCentreCase {
    const char* name;
    int stage;   // 1: a hen roost, 2: the first processing machine, 3: the first egg white line
};

void PrintTo(const OffCentreCase& c, std::ostream* out) { *out << c.name; }

class OffCentrePurchase : public PurchaseInViewTest, public ::testing::WithParamInterface<OffCentreCase> {
protected:
    scene::BaseMachineView& BuyStage()
    {
        const int stage = GetParam().stage;
        if (stage >= 3)
            Factory().EggProcessingDic().at(1).Unlock();
        CloseAllButTheMainWindow();
        Step();
        if (stage == 1)
            return *view->henRoostViewDic.at(2);
        if (stage == 2)
            return *view->eggProcessingViewDic.at(1);
        return *view->eggWhiteViewDic.at(model::EggWhiteProductType::ProteinPowder);
    }
};

TEST_P(OffCentrePurchase, TheMachineComesToTheMiddleAsFarAsThePanAreaLets)
{
    scene::BaseMachineView& bought = BuyStage();
    // Well to the west of the machine: it would stand at the screen's right edge or beyond.
    const engine::Vec3 near = CentringPosition(bought.transform().Position());
    PlaceCamera(Ctrl().ClampToArea(near + engine::Vec3{-9.0f, 0.0f, 0.0f}));
    const engine::Vec3 before = Ctrl().targetPos;
    Click(bought);
    ASSERT_TRUE(bought.IsBought());
    const auto seen = scene::MachineScreenRect(Camera(), bought);
    ASSERT_TRUE(seen);
    const engine::Vec3 glide = Ctrl().targetPos;
    EXPECT_NE(glide, before);
    const engine::Vec3 ideal = CentringPosition(Camera().ScreenToWorldPoint({seen->Center().x, seen->Center().y, 10.0f}));
    const engine::Vec3 allowed = Ctrl().ClampToArea(ideal);
    EXPECT_NEAR(glide.x, allowed.x, 1e-3f);
    EXPECT_NEAR(glide.z, allowed.z, 1e-3f);
    EXPECT_NEAR(glide.y, Ctrl().defaultPos.y, 1e-3f);
    StepSeconds(1.0);   // the camera glides even under the new product's window
    const auto rect = scene::MachineScreenRect(Camera(), bought);
    ASSERT_TRUE(rect);
    const float offMiddle = std::hypot(rect->Center().x - ScreenMiddle().x, rect->Center().y - ScreenMiddle().y);
    if (engine::Distance(ideal, allowed) < 1e-3f) {
        EXPECT_LT(offMiddle, 2.0f);
    }
    // Wherever the area stopped it, the machine is nearer the middle than a quarter of the screen's height.
    EXPECT_LT(offMiddle, 0.25f * static_cast<float>(engine::Platform().screenHeight));
}

INSTANTIATE_TEST_SUITE_P(Stages, OffCentrePurchase, ::testing::Values(
    OffCentreCase{"a hen roost", 1}, OffCentreCase{"the first processing machine", 2},
    OffCentreCase{"the first egg white line", 3}));

TEST_F(PurchaseInViewTest, AMachineBoughtInTheMiddleLeavesTheCameraWhereItIs)
{
    scene::HenRoostView& roost = *view->henRoostViewDic.at(2);
    PlaceCamera(Ctrl().ClampToArea(CentringPosition(roost.transform().Position())));
    StepSeconds(0.5);
    const engine::Vec3 before = Ctrl().targetPos;
    Click(roost);
    ASSERT_TRUE(roost.IsBought());
    const auto bought = scene::MachineScreenRect(Camera(), roost);
    ASSERT_TRUE(bought);
    ASSERT_LT(std::abs(bought->Center().x - ScreenMiddle().x), 0.25f * static_cast<float>(engine::Platform().screenWidth));
    EXPECT_EQ(Ctrl().targetPos, before);
}

// The second processing machine opens an advertisement in its purchase: the machine rises once it has ended.
TEST_F(PurchaseInViewTest, AnAdvertisementOverThePurchaseHoldsTheRiseUntilItEnds)
{
    Factory().EggProcessingDic().at(1).Unlock();
    CloseAllButTheMainWindow();
    Step();
    scene::EggProcessingView& second = *view->eggProcessingViewDic.at(2);
    Click(second);
    ASSERT_TRUE(second.IsBought());
    ASSERT_TRUE(ui::WindowMgr::Instance().IsOpen("AdOverlayWindow"));
    ASSERT_NE(second.animUnlock, nullptr);
    int coveredFrames = 0;
    const bool ended = StepUntil([&] {
        const bool open = ui::WindowMgr::Instance().IsOpen("AdOverlayWindow");
        if (open) {
            ++coveredFrames;
            EXPECT_FALSE(second.animUnlock->Enabled());
        }
        return !open;
    }, 5.0);
    ASSERT_TRUE(ended);
    EXPECT_GT(coveredFrames, 60);   // the two seconds of the advertisement
    Step();
    EXPECT_TRUE(second.animUnlock->Enabled());
    StepSeconds(0.2);
    EXPECT_EQ(second.animUnlock->CurrentState(), "Unlock");
}

// A purchase with no window over the scene rises at once; a message tip, which leaves the scene in sight, holds
// nothing.
TEST_F(PurchaseInViewTest, WithoutAWindowOverTheSceneTheRiseStartsAtOnce)
{
    ui::WindowMgr::Instance().OpenWindow("TolvMsgTipWindow");
    EXPECT_FALSE(scene::BaseMachineView::SceneCovered());
    scene::HenRoostView& roost = *view->henRoostViewDic.at(2);
    Click(roost);
    ASSERT_TRUE(roost.IsBought());
    EXPECT_TRUE(roost.animUnlock->Enabled());
}

}  // namespace

}  // namespace scene_tests
