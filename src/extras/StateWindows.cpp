#include "extras/StateWindows.h"

#include "app/Send.h"
#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace extras {

void LoadingWindow::InitMsg()
{
    app::Send::RegisterMsg(app::SendType::LoadingProgress,
                           app::BroadcastCallBack::Bind<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::ClearMsg()
{
    app::Send::UnregisterMsg(app::SendType::LoadingProgress,
                             app::BroadcastCallBack::Bind<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::OnLoadingProgress(app::Payload objs)
{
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
    if (btnYes)
        btnYes->onClick.AddListener<&RateWindow::OnYes>(this);
    if (btnNo)
        btnNo->onClick.AddListener<&RateWindow::OnNo>(this);
}

void RateWindow::ClearMsg()
{
    if (btnYes)
        btnYes->onClick.RemoveListener<&RateWindow::OnYes>(this);
    if (btnNo)
        btnNo->onClick.RemoveListener<&RateWindow::OnNo>(this);
}

void RateWindow::OnYes()
{
    // The platform's rating prompt; a desktop build has none, so the request is only logged.
    engine::LogInfo("Show Rate");
    CloseWindow();
}

void RateWindow::OnNo() { CloseWindow(); }

}  // namespace extras
