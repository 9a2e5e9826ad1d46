// The whole game on the screens it must fit: phones, tablets and landscape screens, with and without a notch's
// safe area. The head-up display keeps its reference layout scaled to the width of the safe area (or, where
// that leaves too little height, stands in a centred column), its money bar and Collect button and an open
// upgrade window stay inside the safe area and apart, and every button a finger uses can be hit over at least
// 44 points each way on the smallest phone.
#include "SceneTest.h"
#include "support/ScreenScope.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "model/BaseMachineInfo.h"
#include "model/CollectArmInfo.h"
#include "model/CurrencyMgr.h"
#include "model/EggProcessingInfo.h"
#include "model/EggWhiteProductInfo.h"
#include "model/EggYolkProductInfo.h"
#include "model/FactoryInfo.h"
#include "model/HenRoostInfo.h"
#include "scene/FactoryView.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace scene_tests {

namespace {

using testing_support::ScreenScope;
using testing_support::ScreenShape;

constexpr const char* MONEY_BAR = "Win_MainWindow/Root/moneybg";
constexpr const char* COLLECT_BUTTON = "Win_MainWindow/Root/Collect/btnCollect";
constexpr const char* COLLECT_PANEL = "Win_MainWindow/Root/Collect";
constexpr const char* UPGRADE_WINDOW = "Win_EggCollectionWindow/Root";

std::string Describe(const engine::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " " << r.width << " x " << r.height << "]";
    return out.str();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The screen without its unsafe margins, in pixels from the bottom left.
engine::Rect SafeRect(const ScreenShape& s)
{
    return {s.safeArea.left, s.safeArea.bottom, static_cast<float>(s.width) - s.safeArea.left - s.safeArea.right,
            static_cast<float>(s.height) - s.safeArea.top - s.safeArea.bottom};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    constexpr float SLACK = 0.01f;   // pixels: rounding of the scale
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

// A notch at the top and a home bar at the bottom of a portrait phone; turned, the notch is at a side.
ScreenShape Notched(ScreenShape s)
{
    s.name += "Notched";
    s.safeArea = s.width < s.height ? engine::Insets{47.0f, 0.0f, 34.0f, 0.0f}
                                    : engine::Insets{0.0f, 47.0f, 21.0f, 47.0f};
    return s;
}

std::vector<ScreenShape> ShapesWithAndWithoutNotch()
{
    std::vector<ScreenShape> shapes;
    for (const ScreenShape& s : testing_support::SCREEN_SHAPES) {
        shapes.push_back(s);
        shapes.push_back(Notched(s));
    }
    return shapes;
}

class ScreenShapesTest : public SceneTest {
protected:
    ScreenShapesTest() { tutorial::TutorialMgr::Instance().SetTutorialID(3); }

    engine::Rect ScreenRectOf(const char* path) const
    {
        const engine::Transform* node = world->FindAnywhere(path);
        EXPECT_NE(node, nullptr) << path;
        const auto* rect = node ? node->gameObject->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : engine::Rect{};
    }

    void OpenUpgradeWindow()
    {
        ui::WindowMgr::Instance().OpenWindow("EggCollectionWindow");
        StepSeconds(0.5);   // past its opening animation
    }

    const ScreenScope screen{testing_support::REFERENCE_SCREEN};
};

class OnEveryShape : public ScreenShapesTest, public ::testing::WithParamInterface<ScreenShape> {};

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; }

// The game starts on the reference screen and goes on on another, as a desktop window resized or a phone
// turned: the layout follows from the next frame.
TEST_P(OnEveryShape, TheMoneyBarTheCollectButtonAndAnUpgradeWindowStayInsideTheSafeAreaAndApart)
{
    const ScreenShape& shape = GetParam();
    ScreenScope::Use(shape);
    Step();
    OpenUpgradeWindow();
    const engine::Rect safe = SafeRect(shape);
    const engine::Rect money = ScreenRectOf(MONEY_BAR);
    const engine::Rect collect = ScreenRectOf(COLLECT_BUTTON);
    const engine::Rect panel = ScreenRectOf(COLLECT_PANEL);
    const engine::Rect window = ScreenRectOf(UPGRADE_WINDOW);
    for (const auto& [name, r] : {std::pair{"money bar", money}, {"Collect button", collect},
                                  {"Collect panel", panel}, {"upgrade window", window}})
        EXPECT_TRUE(Inside(r, safe)) << name << " " << Describe(r) << " outside the safe area " << Describe(safe);
    EXPECT_FALSE(Overlap(money, collect)) << Describe(money) << " " << Describe(collect);
    EXPECT_FALSE(Overlap(money, window)) << Describe(money) << " " << Describe(window);
    EXPECT_FALSE(Overlap(collect, window)) << Describe(collect) << " " << Describe(window);
    // The bars hug the safe area's top and bottom edges: a taller screen shows more factory between them.
    const float scale = engine::CurrentCanvasLayout().scale;
    EXPECT_NEAR(safe.y + safe.height - (money.y + money.height), 28.0f * scale, 0.05f);
    EXPECT_NEAR(panel.y - safe.y, 24.0f * scale, 0.05f);
}

TEST_P(OnEveryShape, TheDisplayKeepsItsReferenceLayoutAcrossTheSafeWidthOrInACentredColumn)
{
    const ScreenShape& shape = GetParam();
    ScreenScope::Use(shape);
    Step();
    const engine::Rect safe = SafeRect(shape);
    const engine::Rect hud = ScreenRectOf("Win_MainWindow/Root");
    const float scale = engine::CurrentCanvasLayout().scale;
    // Never stretched: the money bar is its reference 380 x 86 at the layout's scale.
    const engine::Rect money = ScreenRectOf(MONEY_BAR);
    EXPECT_NEAR(money.width, 380.0f * scale, 0.05f);
    EXPECT_NEAR(money.height, 86.0f * scale, 0.05f);
    EXPECT_NEAR(hud.width, 750.0f * scale, 0.05f);
    EXPECT_NEAR(hud.x + hud.width / 2.0f, safe.x + safe.width / 2.0f, 0.05f) << "centred in the safe area";
    EXPECT_NEAR(hud.y, safe.y, 0.05f);
    EXPECT_NEAR(hud.height, safe.height, 0.05f);
    // A portrait screen tall enough for the width scale fills its safe width; a landscape one holds a column.
    const bool portrait = shape.height >= shape.width;
    if (portrait && safe.height / safe.width >= engine::minimumLayoutHeight / 750.0f) {
        EXPECT_NEAR(hud.width, safe.width, 0.05f);
    }
    if (!portrait) {
        EXPECT_LT(hud.width, 0.5f * safe.width) << "a landscape screen shows the factory beside the column";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OnEveryShape, ::testing::ValuesIn(ShapesWithAndWithoutNotch()), ShapeName);

// --- Touch targets -------------------------------------------------------------------------------------------

// The smallest phone at a pixel ratio of 2: 44 points are 88 pixels.
const ScreenShape SMALL_PHONE{"Phone360x640AtRatio2", 720, 1280, {}, 2.0f};
constexpr float FINGER_POINTS = 44.0f;

class TouchTargetTest : public ScreenShapesTest {
protected:
    TouchTargetTest()
    {
        ScreenScope::Use(SMALL_PHONE);
        Step();
    }

    // Every machine but the last of each kind bought, and gold for any upgrade: buy plates and UP hints show.
    void GrowTheFactory()
    {
        auto& f = Factory();
        const auto buyAllButLast = [](auto& machines) {
            std::vector<model::BaseMachineInfo*> locked;
            for (auto& [id, m] : machines)
                if (!m.IsUnlock())
                    locked.push_back(&m);
            if (!locked.empty())
                locked.pop_back();
            for (model::BaseMachineInfo* m : locked)
                m->Unlock();
        };
        buyAllButLast(f.HenRoostDic());
        buyAllButLast(f.CollectArmDic());
        buyAllButLast(f.EggProcessingDic());
        buyAllButLast(f.EggWhiteDic());
        buyAllButLast(f.EggYolkDic());
        model::CurrencyMgr::Instance().SetGold(1e15);
        auto& windows = ui::WindowMgr::Instance();
        for (const std::string& name : std::vector<std::string>(windows.OpenList()))
            if (name != "MainWindow")
                windows.CloseWindow(name);
        StepSeconds(0.5);
    }

    // Every active button below `root` (a window's object or the factory's) that a press at its centre reaches:
    // its hit rectangle is at least a finger each way, and presses at the edges of a finger-sized square about
    // its centre still reach it. Returns the names of the buttons checked.
    std::vector<std::string> CheckButtonsBelow(const engine::Transform& root)
    {
        std::vector<std::string> checked;
        const float finger = FINGER_POINTS * SMALL_PHONE.pixelRatio;
        std::vector<engine::Button*> buttons;
        CollectButtons(root, buttons);
        for (engine::Button* button : buttons) {
            const auto* graphic = button->gameObject->GetComponent<engine::Graphic>();
            if (!graphic || !graphic->raycastTarget)
                continue;
            const engine::Rect hit = engine::EventSystem::HitRect(*graphic);
            const engine::Vec2 c = hit.Center();
            if (engine::EventSystem::ButtonAt(c) != button)
                continue;   // off screen, or under the display: not a target now
            const std::string name = button->gameObject->name + " of " + PathOf(button->transform());
            checked.push_back(button->gameObject->name);
            EXPECT_GE(hit.width, finger - 0.01f) << name << " " << Describe(hit);
            EXPECT_GE(hit.height, finger - 0.01f) << name << " " << Describe(hit);
            const float reach = finger / 2.0f - 0.5f;
            for (const engine::Vec2 d : {engine::Vec2{reach, 0.0f}, engine::Vec2{-reach, 0.0f},
                                         engine::Vec2{0.0f, reach}, engine::Vec2{0.0f, -reach}})
                EXPECT_EQ(engine::EventSystem::ButtonAt(c + d), button)
                    << name << " missed " << d.x << ", " << d.y << " from its centre " << Describe(hit);
        }
        return checked;
    }

    static void CollectButtons(const engine::Transform& node, std::vector<engine::Button*>& out)
    {
        if (!node.gameObject->ActiveInHierarchy())
            return;
        if (auto* button = node.gameObject->GetComponent<engine::Button>(); button && button->IsActiveAndEnabled())
            out.push_back(button);
        for (const engine::Transform* child : node.Children())
            CollectButtons(*child, out);
    }

    static std::string PathOf(const engine::Transform& node)
    {
        std::string path = node.gameObject->name;
        for (const engine::Transform* t = node.Parent(); t && t->Parent(); t = t->Parent())
            path = t->gameObject->name + "/" + path;
        return path;
    }

    static long Count(const std::vector<std::string>& names, const std::string& name)
    {
        return std::count(names.begin(), names.end(), name);
    }

    const engine::Transform& WindowObject(const char* name) const
    {
        const engine::Transform* node = world->FindAnywhere(std::string("Win_") + name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
};

TEST_F(TouchTargetTest, TheCollectButtonBuyPlatesAndUpHintsTakeAFingerOnTheSmallestPhone)
{
    GrowTheFactory();
    std::vector<std::string> checked = CheckButtonsBelow(WindowObject("MainWindow"));
    const std::vector<std::string> scene = CheckButtonsBelow(view->transform());
    checked.insert(checked.end(), scene.begin(), scene.end());
    EXPECT_EQ(Count(checked, "btnCollect"), 1);
    EXPECT_GE(Count(checked, "btnUnlock"), 1) << "no buy plate on the default view";
    EXPECT_GE(Count(checked, "BtnUp"), 1) << "no UP hint on the default view";
}

TEST_F(TouchTargetTest, TheButtonsOfEveryWindowTakeAFingerOnTheSmallestPhone)
{
    GrowTheFactory();
    struct Expected {
        const char* window;
        std::vector<std::pair<std::string, long>> buttons;   // name, how many at least
    };
    const Expected windows[] = {
        {"EggCollectionWindow", {{"btnClose", 1}, {"btnUp", 3}}},
        {"EggProcessingWindow", {{"btnClose", 1}, {"btnUp", 2}}},
        {"EggWhiteProcessingWindow", {{"btnClose", 1}, {"btnUp", 3}}},
        {"EggYolkProcessingWindow", {{"btnClose", 1}, {"btnUp", 3}}},
        {"NewProductWindow", {{"btnOK", 1}}},
        {"FlyRewardWindow", {{"btnClose", 1}}},
    };
    auto& manager = ui::WindowMgr::Instance();
    for (const Expected& e : windows) {
        manager.OpenWindow(e.window);
        StepSeconds(0.5);
        const std::vector<std::string> checked = CheckButtonsBelow(WindowObject(e.window));
        for (const auto& [name, least] : e.buttons)
            EXPECT_GE(Count(checked, name), least) << e.window << " " << name;
        manager.CloseWindow(e.window);
        StepSeconds(0.5);
    }
}

}  // namespace

}  // namespace scene_tests
