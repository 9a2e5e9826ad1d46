/*
 * Checks the window manager's life cycle for windows: creation from a template, panel placement,
 * groups, masks, closing by a tap on the empty area, animations and failed loads. Tests write
 * templates with AddWindow(), drive the manager and step frames where an animation has to run. The
 * probe windows record each protocol step in the shared Calls() list, so order and number of calls
 * can be compared, and tests clear that list when only later steps matter. The parameterized suite
 * runs the same open and close cycle for each animation type.
 */
#include "WindowTestSupport.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/io/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MaskItemView.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

namespace {

using ui::WindowMgr;
using ui_test::Calls;
using Steps = std::vector<std::string>;

class WindowMgrTest : public ui_test::WindowTest {
protected:
    WindowMgr& mgr = WindowMgr::Instance();
    // GetWindow() also makes a window that does not exist yet, hidden and not open; the panel test
    // relies on this, as it opens nothing.
    ui::BaseWindow* Window(const std::string& name) { return mgr.GetWindow(name); }
};

TEST_F(WindowMgrTest, AFullCycleCallsTheStepsInProtocolOrder)
{
    AddWindow("A");
    mgr.OpenWindow("A");
    mgr.CloseWindow("A");
    // Templates are stored active: the copy wakes up and is switched off before anything else touches it.
    EXPECT_EQ(Calls(), (Steps{"A.InitCtrl", "A.Activate", "Win_A.Deactivate", "Win_A.OnPreOpen", "Win_A.InitMsg", "Win_A.Activate", "Win_A.OnOpen",
                              "Win_A.ClearMsg", "Win_A.OnPreClose", "Win_A.OnClose", "Win_A.Deactivate"}));
    ui::BaseWindow* a = Window("A");
    // Record() reads the object's name at the moment of the call, so the steps before the renaming
    // carry "A" and the later ones "Win_A".
    EXPECT_EQ(a->gameObject->name, "Win_A");
    EXPECT_EQ(a->transform().Parent(), Panel("NormalPanel"));
    EXPECT_FALSE(a->gameObject->ActiveSelf());
}

TEST_F(WindowMgrTest, ReopeningAndRecloseDoNothing)
{
    AddWindow("A");
    AddWindow("B");
    mgr.OpenWindow("A");
    mgr.OpenWindow("B");
    Calls().clear();
    mgr.OpenWindow("A");   // no second open, and not brought to the front
    EXPECT_TRUE(Calls().empty());
    // Both windows share a panel, so B would drop to index 0 if A had been moved to the front.
    EXPECT_EQ(Window("B")->transform().GetSiblingIndex(), 1);
    mgr.CloseWindow("A");
    Calls().clear();
    mgr.CloseWindow("A");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(mgr.OpenList(), (std::vector<std::string>{"B"}));
}

TEST_F(WindowMgrTest, ClosingANeverMadeWindowMakesItHidden)
{
    AddWindow("A");
    mgr.CloseWindow("A");
    ASSERT_NE(Window("A"), nullptr);
    EXPECT_FALSE(Window("A")->gameObject->ActiveSelf());
    // Only the creation steps appear: a window that was not open gets no ClearMsg, OnPreClose or
    // OnClose.
    EXPECT_EQ(Calls(), (Steps{"A.InitCtrl", "A.Activate", "Win_A.Deactivate"}));
}

TEST_F(WindowMgrTest, WindowsGoOnThePanelOfTheirType)
{
    struct Case { const char* type; const char* panel; };
    for (const Case c : {Case{"Normal", "NormalPanel"}, Case{"Modal", "ModalPanel"}, Case{"Tips", "TipsPanel"},
                         Case{"System", "SystemPanel"}}) {
        const std::string name = std::string("W") + c.type;
        // For "Modal" the fields become {"windowType":"Modal"}.
        AddWindow(name, std::string(R"({"windowType":")") + c.type + "\"}");
        EXPECT_EQ(Window(name)->transform().Parent(), Panel(c.panel)) << c.type;
    }
}

TEST_F(WindowMgrTest, OpeningAGroupWindowClosesTheOthersOfItsGroupOnly)
{
    AddWindow("G2a", R"({"group":2})");
    AddWindow("G2b", R"({"group":2})");
    AddWindow("Z1");
    AddWindow("Z2");
    mgr.OpenWindow("Z1");
    mgr.OpenWindow("Z2");   // group 0 never closes anything on open
    mgr.OpenWindow("G2a");
    mgr.OpenWindow("G2b");
    // The list keeps the order of opening: G2a has dropped out, and G2b stands at the end.
    EXPECT_EQ(mgr.OpenList(), (std::vector<std::string>{"Z1", "Z2", "G2b"}));
    EXPECT_FALSE(Window("G2a")->hasOpen);
}

TEST_F(WindowMgrTest, MasksSitBehindTheirWindowAndAreReused)
{
    AddWindow("M1", R"({"mask":true})");
    AddWindow("M2", R"({"mask":true})");
    mgr.OpenWindow("M1");
    mgr.OpenWindow("M2");
    ui::MaskItemView* m1 = Window("M1")->mask;
    ui::MaskItemView* m2 = Window("M2")->mask;
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m2, nullptr);
    EXPECT_NE(m1->ItemGO, m2->ItemGO);
    EXPECT_EQ(m1->ItemGO->name, "Mask");
    // The mask and its window are neighbours on the same panel; the mask's lower index puts it
    // directly behind, above any window opened earlier.
    const int maskIndex = m2->ItemGO->transform.GetSiblingIndex();
    EXPECT_EQ(Window("M2")->transform().GetSiblingIndex(), maskIndex + 1);

    mgr.CloseWindow("M1");
    EXPECT_EQ(m1->State, ui::UIMaskState::None);
    EXPECT_FALSE(m1->ItemGO->ActiveSelf());
    AddWindow("M3", R"({"mask":true})");
    mgr.OpenWindow("M3");
    // Compares the view's address, so a new mask that merely looked the same would fail.
    EXPECT_EQ(Window("M3")->mask, m1);   // the freed mask comes back
}

TEST_F(WindowMgrTest, ATapOnTheEmptyAreaClosesAWindowThatAsksForIt)
{
    AddWindow("C", R"({"closeOnEmpty":true})");
    mgr.OpenWindow("C");
    ui::BaseWindow* c = Window("C");
    ASSERT_NE(c->emptyClose, nullptr);
    EXPECT_EQ(c->emptyClose->name, "EmptyClose");
    // As the first child, the closing area lies behind the window's own content, which therefore
    // gets a tap first.
    EXPECT_EQ(c->transform().GetChild(0), &c->emptyClose->transform);
    // Opens a new input frame before stepping the world, so that the press and the release below
    // are each handled in a frame of their own.
    auto frame = [this] {
        engine::InputFeed::BeginFrame();
        Step();
    };
    frame();
    engine::InputFeed::MouseDown(0, {375, 100});
    frame();
    engine::InputFeed::MouseUp(0, {375, 100});
    frame();
    EXPECT_FALSE(c->hasOpen);
}

TEST_F(WindowMgrTest, PositionAnimationsRunInRealTimeWhenTheGameIsPaused)
{
    AddWindow("P", R"({"openAnimType":"Position","closeAnimType":"Position","animTime":0.5,
                       "defaultPos":[0,-1000,0],"openPos":[0,0,0]})");
    // With the scale at zero, scaled time stands still, so only an animation on real time can move
    // the window.
    world->Clock().timeScale = 0.0f;
    mgr.OpenWindow("P");
    ui::BaseWindow* p = Window("P");
    EXPECT_FLOAT_EQ(p->transform().LocalPosition().y, -1000.0f);
    // 15 frames are 0.25 s, half of the 0.5 s animation; the 16 further down bring it to 31
    // frames, about 0.517 s, just past its end.
    Step(15);
    const float halfway = p->transform().LocalPosition().y;
    EXPECT_GT(halfway, -1000.0f);
    EXPECT_LT(halfway, 0.0f);
    // OnOpen belongs to the end of the animation, not to the OpenWindow() call.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_P.OnOpen"), 0);
    Step(16);
    EXPECT_FLOAT_EQ(p->transform().LocalPosition().y, 0.0f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_P.OnOpen"), 1);
}

TEST_F(WindowMgrTest, ACloseDuringTheOpenAnimationSkipsOnOpen)
{
    AddWindow("S", R"({"openAnimType":"ScaleAndAlpha","closeAnimType":"ScaleAndAlpha","animTime":0.3})");
    mgr.OpenWindow("S");
    // 5 frames are about 0.083 s of a 0.3 s opening, so the close arrives while it still runs; the
    // 30 after it give the close 0.5 s to finish.
    Step(5);
    mgr.CloseWindow("S");
    Step(30);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_S.OnOpen"), 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_S.OnClose"), 1);
    auto* group = Window("S")->gameObject->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);   // the open fade was stopped with the open tween
    EXPECT_FALSE(Window("S")->gameObject->ActiveSelf());
}

// What the animation types can change: the local height, the scale and the canvas group's alpha.
struct Pose {
    float y, scale, alpha;
};
struct AnimCase {
    const char* type;
    Pose opening, open, closing, closed;   // just after OpenWindow, at the end, just after CloseWindow, at the end
};

class WindowAnimation : public WindowMgrTest, public ::testing::WithParamInterface<AnimCase> {
protected:
    Pose PoseOf(ui::BaseWindow* w)
    {
        // The x scale stands for the whole scale.
        return {w->transform().LocalPosition().y, w->transform().LocalScale().x,
                w->gameObject->GetComponent<engine::CanvasGroup>()->alpha};
    }
    void ExpectPose(ui::BaseWindow* w, Pose want, const char* when)
    {
        const Pose got = PoseOf(w);
        EXPECT_FLOAT_EQ(got.y, want.y) << when;
        EXPECT_FLOAT_EQ(got.scale, want.scale) << when;
        EXPECT_FLOAT_EQ(got.alpha, want.alpha) << when;
    }
};

// Opening and closing each get 20 frames, about 0.33 s, for a 0.2 s animation. The poses are also
// read before any frame has run, which shows that OpenWindow() sets the starting pose at once and
// that CloseWindow() causes no jump.
TEST_P(WindowAnimation, OpeningAndClosingMirrorEachOther)
{
    const AnimCase& c = GetParam();
    AddWindow("W", std::string(R"({"openAnimType":")") + c.type + R"(","closeAnimType":")" + c.type +
                       R"(","animTime":0.2,"defaultPos":[0,-1000,0],"openPos":[0,0,0]})");
    mgr.OpenWindow("W");
    ui::BaseWindow* w = Window("W");
    ExpectPose(w, c.opening, "opening");
    Step(20);
    ExpectPose(w, c.open, "open");
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_W.OnOpen"), 1);
    mgr.CloseWindow("W");
    ExpectPose(w, c.closing, "closing");
    Step(20);
    ExpectPose(w, c.closed, "closed");
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_W.OnClose"), 1);
}

// Each closed pose equals its opening pose, and each closing pose equals the open one. Every case
// is given the same defaultPos, but only Position uses it, hence y = -1000 in that row alone; None
// and Custom keep the resting pose throughout.
INSTANTIATE_TEST_SUITE_P(EveryType, WindowAnimation, ::testing::Values(
    AnimCase{"None", {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}},
    AnimCase{"Position", {-1000, 1, 1}, {0, 1, 1}, {0, 1, 1}, {-1000, 1, 1}},
    AnimCase{"Scale", {0, 0, 1}, {0, 1, 1}, {0, 1, 1}, {0, 0, 1}},
    AnimCase{"Alpha", {0, 1, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 0}},
    AnimCase{"ScaleAndAlpha", {0, 0, 0}, {0, 1, 1}, {0, 1, 1}, {0, 0, 0}},
    AnimCase{"Custom", {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}));

TEST_F(WindowMgrTest, ACloseMidOpenStartsFromWhereTheWindowIs)
{
    AddWindow("S", R"({"openAnimType":"Scale","closeAnimType":"Scale","animTime":0.2})");
    mgr.OpenWindow("S");
    // 6 frames are 0.1 s, half of the 0.2 s opening, so the scale lies strictly between 0 and 1.
    Step(6);
    ui::BaseWindow* s = Window("S");
    const float midway = s->transform().LocalScale().x;
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);
    mgr.CloseWindow("S");
    // Before any frame runs the scale has to be untouched; a close that began at full scale would
    // jump to 1 here.
    EXPECT_FLOAT_EQ(s->transform().LocalScale().x, midway);
    Step(1);
    EXPECT_LT(s->transform().LocalScale().x, midway);
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationLeavesTheWindowOpen)
{
    AddWindow("S", R"({"openAnimType":"ScaleAndAlpha","closeAnimType":"ScaleAndAlpha","animTime":0.3})");
    mgr.OpenWindow("S");
    Step(30);
    mgr.CloseWindow("S");
    Step(5);
    // Cleared in the middle of the close, so the counts below cover only what happens from the
    // reopening on.
    Calls().clear();
    mgr.OpenWindow("S");
    // 0.5 s is longer than either 0.3 s animation, so a leftover end of the close would have fired
    // by now.
    Step(30);
    ui::BaseWindow* s = Window("S");
    auto* group = s->gameObject->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(s->gameObject->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(s->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(mgr.OpenList(), (std::vector<std::string>{"S"}));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_S.OnOpen"), 1);
    // The first close's end no longer applies once the window is open again.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Win_S.Deactivate"), 0) << ::testing::PrintToString(Calls());
}

TEST_F(WindowMgrTest, MissingAndBrokenTemplatesLogTheirErrorsOnce)
{
    // Opened twice on purpose: the missing resource is reported for the first try only, the failed
    // opening for both.
    mgr.OpenWindow("Nowhere");
    mgr.OpenWindow("Nowhere");
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const auto& l) { return l.text == "无法获得窗口Nowhere资源！"; }),
              1);
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const auto& l) { return l.text == "open window fail window is null Nowhere"; }),
              2);

    // This template loads, but holds a WindowInfo and no window component, which is an error of
    // its own.
    WriteAsset("ui/Win_Bare.json", R"({"name":"Bare","components":[{"type":"WindowInfo"}]})");
    mgr.OpenWindow("Bare");
    EXPECT_TRUE(log.Contains("预制上没有挂对应的脚本:Bare"));

    WriteAsset("ui/Win_Corrupt.json", "{\n\"name\": \"Corrupt\",\n oops }");
    mgr.OpenWindow("Corrupt");
    EXPECT_TRUE(log.ContainsPart("Win_Corrupt.json at line 3"));
    EXPECT_TRUE(log.Contains("无法获得窗口Corrupt资源！"));
}

TEST_F(WindowMgrTest, ASecondUiRootRemovesItself)
{
    auto* first = ui::UIRootTwoD::Instance();
    // Loads the scene a second time, with the first root still alive; the first one must stay the
    // instance.
    engine::Template::LoadScene("Scenes/UI");
    EXPECT_EQ(ui::UIRootTwoD::Instance(), first);
    EXPECT_TRUE(log.Contains(" UIRoot2D Already Awaked !!! "));
}

}  // namespace
