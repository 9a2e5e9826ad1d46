/*
 * Runs a timed panel and the action stored with it. Play sets the label, time and action before it
 * opens the window, Update counts down while the window is open, and both endings, by countdown or
 * by close button, clear the stored action before closing.
 */
#include "ads/AdOverlayWindow.h"

#include "app/Util.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace ads {

bool AdOverlayWindow::Play(std::string_view label, float seconds, IAdService::Action done)
{
    AdOverlayWindow* overlay = Instance();
    // Refused while open, so the running panel keeps its own time and action; the new action is
    // dropped uncalled.
    if (!overlay || overlay->hasOpen)
        return false;
    if (overlay->txtTitle)
        overlay->txtTitle->text = std::string(label);
    overlay->secondsLeft = seconds;
    overlay->onDone = std::move(done);
    overlay->RefreshCountdown();
    ui::WindowMgr::Instance().OpenWindow<AdOverlayWindow>();
    return true;
}

void AdOverlayWindow::InitCtrl()
{
    txtTitle = app::Util::GetChildControl<engine::Text>(gameObject, "Root/txtTitle");
    txtCountdown = app::Util::GetChildControl<engine::Text>(gameObject, "Root/txtCountdown");
    btnClose = app::Util::GetChildControl<engine::Button>(gameObject, "Root/btnClose");
}

void AdOverlayWindow::InitMsg() { subs.Add<&AdOverlayWindow::OnCloseClick>(btnClose, this); }

void AdOverlayWindow::OnCloseClick()
{
    secondsLeft = 0.0f;
    onDone = nullptr;   // closed early: no reward
    CloseWindow();
}

void AdOverlayWindow::RefreshCountdown()
{
    // Rounding up keeps 1 on screen until the time is gone: 4.2 shows 5 and 0.3 shows 1. The clamp
    // makes an overshoot of -1.5 show 0, not -1.
    if (txtCountdown)
        txtCountdown->text = std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
}

void AdOverlayWindow::Update()
{
    if (!hasOpen || secondsLeft <= 0.0f)
        return;
    secondsLeft -= engine::Time::unscaledDeltaTime();
    RefreshCountdown();
    if (secondsLeft > 0.0f)
        return;
    // Take the action first: it may open this panel again.
    IAdService::Action done = std::move(onDone);
    onDone = nullptr;
    CloseWindow();
    if (done)
        done();
}

}  // namespace ads
