#pragma once

#include "app/Util.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "windows/UpgradeWindow.h"

#include <string>

namespace engine {
class ParticleEffect;
}

namespace windows {

// What the egg white and the egg yolk line windows share: the line's product picture at "Root/BG/Image" and
// its name at "Root/BG/Text" above the storage, speed and sale-price rows; after an upgrade, closing the
// window plays the line's upgrade effect.
template <class T, class LineInfo>
class ProductLineWindow : public UpgradeWindow<T> {
public:
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::ParticleEffect* psUpgrade = nullptr;

    void InitCtrl() override
    {
        UpgradeWindow<T>::InitCtrl();
        imgIcon = app::Util::GetChildControl<engine::Image>(this->gameObject, "Root/BG/Image");
        txtTitle = app::Util::GetChildControl<engine::Text>(this->gameObject, "Root/BG/Text");
    }

    // Shows `info`'s attributes, picture and title and opens the window; `upgradeEffect` is the line's own
    // effect (may be null). The line's view calls this when the line is tapped.
    void OpenWindow(LineInfo& info, engine::ParticleEffect* upgradeEffect)
    {
        psUpgrade = upgradeEffect;
        this->SetList(info.UpgradeDataDic());
        app::Util::SetSprite(imgIcon, ToString(info.ProductType), "UI/product", false);
        if (txtTitle)
            txtTitle->text = info.GetTitle();
        ui::WindowMgr::Instance().template OpenWindow<T>();
    }

    void OnClose() override
    {
        if (this->needShowEffect) {
            if (psUpgrade)
                psUpgrade->Play();
            this->needShowEffect = false;
        }
        UpgradeWindow<T>::OnClose();
    }
};

}  // namespace windows
