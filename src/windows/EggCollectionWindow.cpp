/*
 * Fills the upgrade rows from the current factory before opening and, on closing, plays the
 * scene's effect if needShowEffect is set.
 */
#include "windows/EggCollectionWindow.h"

#include "model/FactoryMgr.h"
#include "windows/SceneHooks.h"

namespace windows {

void EggCollectionWindow::OnPreOpen()
{
    SetList();
    needShowEffect = false;
}

void EggCollectionWindow::SetList()
{
    model::FactoryInfo* factory = model::FactoryMgr::Instance().GetCurFactory();
    // Without a factory the earlier rows stay.
    if (!factory)
        return;
    UpgradeWindow::SetList(factory->EggCollectUpgradeDataDic());
}

void EggCollectionWindow::OnClose()
{
    if (needShowEffect) {
        needShowEffect = false;
        Scene().PlayEggCollectionUpgradeEffect();
    }
    UpgradeWindow::OnClose();
}

}  // namespace windows
