#include "windows/EggProcessingWindow.h"

#include "model/EggProcessingInfo.h"
#include "engine/scene/ParticleEffect.h"

namespace windows {

void EggProcessingWindow::OpenWindow(model::EggProcessingInfo& info, engine::ParticleEffect* upgradeEffect)
{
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
