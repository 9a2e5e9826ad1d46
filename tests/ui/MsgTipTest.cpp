/*
 * Steps fixed frames through the tip window's life and through game state switches, then reads the
 * results back. The tip tests open the window by a static Show call, fetch the instance, and watch
 * two separate moments: the "Close" trigger on its animator, and hasOpen turning false once the
 * closing has run. The state tests switch states and compare the open list, the previous and
 * current state and the log.
 */
#include "WindowTestSupport.h"

#include "engine/core/Input.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/GameStateMgr.h"
#include "ui/TolvMsgTipWindow.h"

#include <gtest/gtest.h>

namespace {

using ui::TolvMsgTipWindow;
using ui::WindowMgr;

class MsgTipTest : public ui_test::WindowTest {};

TEST_F(MsgTipTest, ShowsItsTextForOneAndAHalfSecondsThenClosesHalfASecondLater)
{
    TolvMsgTipWindow::ShowNoAdTip();
    TolvMsgTipWindow* tip = TolvMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->txtTitle->text, "No Ad Ready!");
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->transform().Parent(), Panel("TipsPanel"));

    // 1.45 s is 87 frames and the next 0.1 s makes 93, so the trigger must fall around frame 90.
    StepSeconds(1.45);
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 1);
    EXPECT_TRUE(tip->hasOpen);
    // Frame 117 is still short of half a second after the trigger; the next step reaches frame
    // 126, past it.
    StepSeconds(0.4);
    EXPECT_TRUE(tip->hasOpen);
    StepSeconds(0.15);
    EXPECT_FALSE(tip->hasOpen);
    EXPECT_FALSE(tip->gameObject->ActiveSelf());
}

TEST_F(MsgTipTest, ItsButtonMakesTheCloseStartOnTheNextFrame)
{
    TolvMsgTipWindow::ShowTip("Hello {0}", {});
    TolvMsgTipWindow* tip = TolvMsgTipWindow::Instance();
    Step(15);   // after the opening animation: its end stops any close under way
    tip->btnClose->Click();
    Step();
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 1);
    StepSeconds(0.55);
    EXPECT_FALSE(tip->hasOpen);
}

TEST_F(MsgTipTest, ShowingAgainWhileOpenOnlyChangesTheText)
{
    TolvMsgTipWindow::ShowTip("first", {});
    Step(30);
    TolvMsgTipWindow::ShowTip("second {0}", std::vector<std::any>{3});
    TolvMsgTipWindow* tip = TolvMsgTipWindow::Instance();
    EXPECT_EQ(tip->txtTitle->text, "second 3");
    // 30 + 63 frames make 93 since the first opening. Had the second call restarted the clock,
    // only 63 would count and no close would have begun.
    StepSeconds(1.05);   // the first opening's clock still runs
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 1);
}

TEST_F(MsgTipTest, ATipAskedToStayLongerStaysThatLongAndTheNextPlainTipDoesNot)
{
    TolvMsgTipWindow::ShowTip("a notice that matters", {}, 8.0f);
    TolvMsgTipWindow* tip = TolvMsgTipWindow::Instance();
    // 474 frames, then 486: the two checks bracket the 480 frames of 8 s.
    StepSeconds(7.9);
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 1);
    StepSeconds(0.6);
    // The next tip must be a real opening, since showing over an open one would keep the old clock
    // and triggers.
    ASSERT_FALSE(tip->hasOpen);

    TolvMsgTipWindow::ShowNoAdTip();   // opening rebinds the animator, which forgets its triggers
    StepSeconds(1.45);
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(tip->m_anim->TriggerCount("Close"), 1);
}

class GameStateTest : public ui_test::WindowTest {};

TEST_F(GameStateTest, EachStateOpensItsWindowAndClosesGroupsZeroToFour)
{
    // Group 5 lies just outside the groups a switch closes, so this window has to survive both
    // switches.
    AddWindow("Keeper", R"({"group":5})");
    AddWindow("Zero");
    auto& states = game::GameStateMgr::Instance();
    WindowMgr::Instance().OpenWindow("Keeper");
    WindowMgr::Instance().OpenWindow("Zero");
    states.SwitchState(game::GameState::Loading);
    EXPECT_EQ(WindowMgr::Instance().OpenList(), (std::vector<std::string>{"Keeper", "LoadingWindow"}));
    EXPECT_EQ(states.preState, game::GameState::None);
    EXPECT_EQ(states.curState, game::GameState::Loading);

    states.SwitchState(game::GameState::Main);   // the main window's template is not in this folder
    EXPECT_TRUE(log.Contains("无法获得窗口MainWindow资源！"));
    EXPECT_TRUE(log.Contains("open window fail window is null MainWindow"));
    // LoadingWindow is gone although no window took its place: a failed opening does not keep the
    // old state's window.
    EXPECT_EQ(WindowMgr::Instance().OpenList(), (std::vector<std::string>{"Keeper"}));
}

TEST_F(GameStateTest, SwitchingToTheCurrentStateComplainsAndSwitchesAnyway)
{
    auto& states = game::GameStateMgr::Instance();
    states.SwitchState(game::GameState::GameOver);
    ui_test::Calls().clear();
    states.SwitchState(game::GameState::GameOver);
    EXPECT_TRUE(log.Contains("The Same State, Please Check Code"));
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("GameOverWindow"));
    // After the first switch preState was still None, so GameOver here proves that the repeated
    // switch ran through.
    EXPECT_EQ(states.preState, game::GameState::GameOver);
}

TEST_F(GameStateTest, UndefinedStatesOpenNothing)
{
    game::GameStateMgr::Instance().SwitchState(static_cast<game::GameState>(9));
    EXPECT_TRUE(log.Contains("Undefined:9"));
    EXPECT_TRUE(WindowMgr::Instance().OpenList().empty());
}

}  // namespace
