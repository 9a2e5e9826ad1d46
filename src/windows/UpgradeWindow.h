#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "model/UpgradeData.h"
#include "model/UpgradeDataType.h"
#include "ui/BaseWindowWrapper.h"
#include "windows/UpgradeView.h"

#include <map>
#include <memory>
#include <vector>

namespace windows {

// What the four upgrade windows share: the close button at "Root/BG/btnClose", one row per child of
// "Root/BG/Upgrade" and the refresh of every row on any gold change or upgrade anywhere. `needShowEffect`
// remembers that a level was bought while the window was open, so closing it can show the upgrade.
template <class T>
class UpgradeWindow : public ui::BaseWindowWrapper<T> {
public:
    engine::Button* btnClose = nullptr;
    std::vector<std::unique_ptr<UpgradeView>> upgradeViews;
    bool needShowEffect = false;

    void InitCtrl() override
    {
        btnClose = app::Util::GetChildControl<engine::Button>(this->gameObject, "Root/BG/btnClose");
        engine::Transform* list = this->transform().Find("Root/BG/Upgrade");
        if (!list)
            return;
        for (engine::Transform* row : list->Children())
            upgradeViews.push_back(std::make_unique<UpgradeView>(row->gameObject));
    }

    void InitMsg() override
    {
        this->subs.template Add<&UpgradeWindow::OnBtnCloseClick>(btnClose, this);
        this->subs.template Add<&UpgradeWindow::OnGoldChange>(app::SendType::GoldChange, this);
        this->subs.template Add<&UpgradeWindow::OnUpgradeDataChange>(app::SendType::UpgradeDataChange, this);
    }

    void OnBtnCloseClick() { ui::WindowMgr::Instance().template CloseWindow<T>(); }
    void OnGoldChange(app::Payload) { RefreshList(); }
    void OnUpgradeDataChange(app::Payload)
    {
        RefreshList();
        needShowEffect = true;
    }

    void RefreshList()
    {
        for (const auto& view : upgradeViews)
            view->Refresh();
    }

    // The attributes in the map's order go to the rows in order; rows left over are hidden and attributes
    // beyond the last row are not shown.
    void SetList(std::map<model::UpgradeDataType, model::UpgradeData>& attributes)
    {
        auto attribute = attributes.begin();
        for (const auto& view : upgradeViews) {
            if (attribute != attributes.end()) {
                view->SetData(&attribute->second);
                ++attribute;
            } else {
                view->ClearData();
            }
        }
        RefreshList();
    }
};

}  // namespace windows
