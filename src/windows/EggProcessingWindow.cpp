/*
 * Points the window at one machine's attributes and effect.
 */
#include "windows/EggProcessingWindow.h"

#include "engine/scene/ParticleEffect.h"
#include "model/EggProcessingInfo.h"

namespace windows {

void EggProcessingWindow::OpenWindow(model::EggProcessingInfo& info, engine::ParticleEffect* upgradeEffect)
{
    // Set before the open call, because WindowMgr returns early for a window already open, which
    // must still get this machine's data.
    psUpgrade = upgradeEffect;
    SetList(info.UpgradeDataDic());
    ui::WindowMgr::Instance().OpenWindow<EggProcessingWindow>();
}

void EggProcessingWindow::OnClose()
{
    if (needShowEffect) {
        if (psUpgrade)
            psUpgrade->Play();
        needShowEffect = false;
    }
    UpgradeWindow::OnClose();
}

}  // namespace windows
