#include "windows/EggProcessingWindow.h"

#include "model/EggProcessingInfo.h"
#include "windows/Effects.h"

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
        PlayEffect(psUpgrade);
        needShowEffect = false;
    }
    UpgradeWindow::OnClose();
}

}  // namespace windows
