/*
 * Fills one upgrade row from the attribute it is bound to and turns its button clicks into levels.
 * SetData binds an attribute, and Refresh then derives canUpgrade, isMax and the widgets from it;
 * the owning window calls Refresh again on gold and upgrade messages. A paid click raises the
 * level at once, while the advertisement's free level arrives later through SuccessAD. canFree
 * links the two paths: a paid purchase can set it, and a granted advertisement or ClearData clears
 * it.
 */
#include "windows/UpgradeView.h"

#include "ads/MyAdManager.h"
#include "app/SoundCues.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/FactoryMgr.h"
#include "model/UpgradeData.h"

namespace windows {

namespace {

// Sale prices show their product; every other attribute has a general icon.
const char* IconAtlas(model::UpgradeDataType type)
{
    return type == model::UpgradeDataType::EggWhiteSalePrice || type == model::UpgradeDataType::EggYolkSalePrice
               ? "UI/product"
               : "UI";
}

void SetLabel(engine::Text* label, std::string text)
{
    if (label)
        label->text = std::move(text);
}

void SetShown(engine::Component* widget, bool shown)
{
    if (widget)
        app::Util::SetExpandActive(widget->gameObject, shown);
}

}  // namespace

// `alive` holds the only lasting strong reference, so weak copies of it expire when this view is
// destroyed. It and the click listeners hold `this`, so the view has to stay at one address.
UpgradeView::UpgradeView(engine::GameObject* row)
    : ItemGO(row), Trans(&row->transform), alive(std::make_shared<UpgradeView*>(this))
{
    imgIcon = app::Util::GetChildControl<engine::Image>(row, "bg/icon");
    txtName = app::Util::GetChildControl<engine::Text>(row, "Text");
    txtCurProfit = app::Util::GetChildControl<engine::Text>(row, "arrow/Text1");
    txtAddProfit = app::Util::GetChildControl<engine::Text>(row, "arrow/Text2");
    imgArrow = app::Util::GetChildControl<engine::Image>(row, "arrow");
    btnUpgrade = app::Util::GetChildControl<engine::Button>(row, "btnUp");
    imgLack = app::Util::GetChildControl<engine::Image>(row, "btnUp/unactive");
    txtCost = app::Util::GetChildControl<engine::Text>(row, "btnUp/Text");
    btnAD = app::Util::GetChildControl<engine::Button>(row, "btnAds");
    if (btnUpgrade)
        btnUpgrade->onClick.AddListener<&UpgradeView::OnBtnUpgradeClick>(this);
    if (btnAD)
        btnAD->onClick.AddListener<&UpgradeView::OnBtnADClick>(this);
}

void UpgradeView::SetData(model::UpgradeData* upgradeData)
{
    data = upgradeData;
    if (data)
        app::Util::SetSprite(imgIcon, data->GetIconName(), IconAtlas(data->type), false);
    app::Util::SetExpandActive(ItemGO, true);
}

void UpgradeView::ClearData()
{
    data = nullptr;
    canFree = false;
    app::Util::SetExpandActive(ItemGO, false);
}

void UpgradeView::Refresh()
{
    if (!data)
        return;
    // Both flags are set before the three helpers below, which read them and use `data` without a
    // null check of their own.
    canUpgrade = data->CanUpgrade();
    isMax = data->Lv() >= data->MaxLevel;
    // A disabled button receives no clicks; the grey cover says why.
    if (btnUpgrade)
        btnUpgrade->SetEnabled(canUpgrade);
    SetShown(imgLack, !canUpgrade);
    RefreshCost();
    RefreshAdButton();
    RefreshProfit();
}

void UpgradeView::RefreshCost()
{
    if (isMax) {
        SetLabel(txtCost, "Max");
        return;
    }
    const double cost = data->GetCost();
    SetLabel(txtCost, cost > 0.0 ? app::ToolMgr::Instance().ACNum(cost, false, 3) : "Free");
}

void UpgradeView::RefreshAdButton()
{
    if (!btnAD)
        return;
    bool shown = false;
    // At an income of 10 per second the limit is 3000: a cost of 2999 is offered, 3000 is not.
    if (!canUpgrade && !isMax && canFree)
        shown = data->GetCost() < model::FactoryMgr::Instance().PerSecondIncome() * FREE_OFFER_INCOME_SECONDS;
    app::Util::SetExpandActive(btnAD->gameObject, shown);
}

void UpgradeView::RefreshProfit()
{
    SetLabel(txtCurProfit, data->GetProfitStr(0));
    SetLabel(txtAddProfit, data->GetNextLvProfitStr());
    SetShown(txtAddProfit, !isMax);
    // The arrow's own image only: the value labels are its children and the current one stays.
    if (imgArrow)
        imgArrow->SetEnabled(!isMax);
    if (txtCurProfit) {
        app::Util::SetPosX(txtCurProfit->transform(), isMax ? CUR_PROFIT_X_MAX : CUR_PROFIT_X);
        txtCurProfit->alignment = isMax ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleRight;
    }
}

void UpgradeView::OnBtnUpgradeClick()
{
    if (!data || !canUpgrade || isMax)
        return;
    // The free offer opens from the second paid level on.
    if (data->Lv() >= 1)
        canFree = true;
    // Comes after the level test, which needs the level before this purchase: one made at level 0
    // leaves canFree as it was. A refresh set off by this call also finds the flag already set.
    data->Upgrade(false);
    app::PlayCue(app::Cue::Upgrade);
}

void UpgradeView::OnBtnADClick()
{
    if (!data || data->IsMax())
        return;
    // The action can run after the view is gone; the weak pointer then fails to lock and the
    // reward is dropped instead of reaching a dead object.
    std::weak_ptr<UpgradeView*> row = alive;
    ads::MyAdManager::ShowRewardAD(
        ads::AdType::Upgrade,
        [row] {
            if (const auto view = row.lock(); view && *view)
                (*view)->SuccessAD();
        },
        {});
}

void UpgradeView::SuccessAD()
{
    // Used up even when the level is then refused; another paid purchase at level 1 or above opens
    // the offer again.
    canFree = false;
    // The advertisement takes a while: the level may have reached its cap in the meantime.
    if (!data || data->IsMax()) {
        engine::LogWarning("UpgradeView: free level refused, the attribute is already at its cap");
        return;
    }
    data->Upgrade(true);
    app::PlayCue(app::Cue::Upgrade);
}

}  // namespace windows
