/*
 * Runs one reusable message box on a timer. Opening zeroes curTime, and Update counts it up to
 * closeTime and then starts the closing routine. The routine's handle in coDelay marks the tip as
 * closing, which stops the count and makes further clicks do nothing until the window is shut.
 */
#include "ui/TolvMsgTipWindow.h"

#include "app/CoDelegator.h"
#include "app/Util.h"
#include "engine/core/Time.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ui {

void TolvMsgTipWindow::ShowTip(std::string_view titleStr, app::Payload objs, float seconds)
{
    TolvMsgTipWindow* tip = Instance();
    if (!tip) {
        WindowMgr::Instance().OpenWindow<TolvMsgTipWindow>();   // logs that the window is missing
        return;
    }
    // An open tip keeps its elapsed curTime: with 1 s gone, a new time of 1.5 s leaves 0.5 s.
    app::Util::SetTextFormat(tip->txtTitle, titleStr, objs);
    tip->closeTime = seconds;
    WindowMgr::Instance().OpenWindow<TolvMsgTipWindow>();
}

void TolvMsgTipWindow::ShowNoAdTip() { ShowTip("No Ad Ready!", {}); }

void TolvMsgTipWindow::InitCtrl()
{
    txtTitle = app::Util::GetChildControl<engine::Text>(gameObject, "Root/imgBG/txtTitle");
    m_anim = app::Util::GetChildControl<engine::Animator>(gameObject, "Root/imgBG");
    btnClose = app::Util::GetChildControl<engine::Button>(gameObject, "Root/btnClose");
}

void TolvMsgTipWindow::OnPreOpen() { curTime = 0.0f; }

void TolvMsgTipWindow::OnOpen()
{
    if (m_anim)
        m_anim->Rebind();
    // A close still pending from the previous showing would shut this one early.
    if (coDelay) {
        app::CoDelegator::StopCoroutineEx(coDelay);
        coDelay = {};
    }
}

void TolvMsgTipWindow::InitMsg() { subs.Add<&TolvMsgTipWindow::OnCloseClick>(btnClose, this); }

void TolvMsgTipWindow::OnCloseClick()
{
    if (!coDelay)
        curTime = closeTime;   // closes on the next frame
}

void TolvMsgTipWindow::Update()
{
    if (coDelay)
        return;
    curTime += engine::Time::deltaTime();
    if (curTime < closeTime)
        return;
    curTime = 0.0f;
    if (m_anim)
        m_anim->SetTrigger("Close");
    coDelay = app::CoDelegator::Coroutine(CloseRoutine());
}

engine::Routine TolvMsgTipWindow::CloseRoutine()
{
    co_await engine::Wait(0.5f);
    WindowMgr::Instance().CloseWindow<TolvMsgTipWindow>();
    app::CoDelegator::StopCoroutineEx(coDelay);
    // The empty handle lets Update count again on the next opening.
    coDelay = {};
}

}  // namespace ui
