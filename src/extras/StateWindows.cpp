/*
 * Connects the loading window to progress messages and the rating window to its two buttons. Both
 * answers close the rating window; a yes first asks ToolMgr for the rating prompt.
 */
#include "extras/StateWindows.h"

#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/ui/Button.h"

namespace extras {

void LoadingWindow::InitMsg() { subs.Add<&LoadingWindow::OnLoadingProgress>(app::SendType::LoadingProgress, this); }

void LoadingWindow::OnLoadingProgress(app::Payload objs)
{
    // The pointer form of any_cast gives null on another type, so an int or double payload leaves
    // progress unchanged.
    if (!objs.empty())
        if (const auto* p = std::any_cast<float>(&objs[0]))
            progress = *p;
}

void RateWindow::InitCtrl()
{
    btnYes = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnYes");
    btnNo = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnNo");
}

void RateWindow::InitMsg()
{
    subs.Add<&RateWindow::OnYes>(btnYes, this);
    subs.Add<&RateWindow::OnNo>(btnNo, this);
}

void RateWindow::OnYes()
{
    app::ToolMgr::Instance().ShowRate();
    CloseWindow();
}

void RateWindow::OnNo() { CloseWindow(); }

}  // namespace extras
