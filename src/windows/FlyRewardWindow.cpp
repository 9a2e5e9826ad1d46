/*
 * Fills, animates and settles the flying bonus offer. OpenWindow stores the reward, its type and
 * the matching advertisement type, sets up the widgets and then asks WindowMgr to open the window;
 * OnPreOpen and OnOpen make the panel grow in. A click on an offer button passes adType to the
 * advertisement service, whose callback runs SuccessAD, and that pays by curRewardType. The two
 * type fields must therefore change together, as they do in OpenWindow.
 */
#include "windows/FlyRewardWindow.h"

#include "ads/MyAdManager.h"
#include "app/Send.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"

namespace windows {

namespace {

engine::GameObject* FindObject(engine::GameObject* root, std::string_view path)
{
    // Gives null for a null root as well as for a path that leads to no node.
    engine::Transform* node = root ? root->transform.Find(path) : nullptr;
    return node ? node->gameObject : nullptr;
}

void ShowButton(engine::Button* button, bool shown)
{
    if (button)
        app::Util::SetExpandActive(button->gameObject, shown);
}

void ShowLabel(engine::Text* label, bool shown)
{
    if (label)
        app::Util::SetExpandActive(label->gameObject, shown);
}

void SetLabel(engine::Text* label, std::string text)
{
    if (label)
        label->text = std::move(text);
}

}  // namespace

void FlyRewardWindow::InitCtrl()
{
    bg = transform().Find("Root/BG");
    btnClose = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnClose");
    txtTitle = app::Util::GetChildControl<engine::Text>(gameObject, "Root/BG/title");
    goCoin = FindObject(gameObject, "Root/BG/BG/Image_coin");
    goBoost = FindObject(gameObject, "Root/BG/BG/Image_speed");
    goIncome = FindObject(gameObject, "Root/BG/BG/Image_x2");
    txtDesc = app::Util::GetChildControl<engine::Text>(gameObject, "Root/BG/txtDesc");
    txtReward = app::Util::GetChildControl<engine::Text>(gameObject, "Root/BG/BG/txtCount");
    btnCollect = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnCollect");
    btnBoost = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnBoost");
    btnAutoCollect = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnIncome");
}

void FlyRewardWindow::InitMsg()
{
    subs.Add<&FlyRewardWindow::OnCloseClick>(btnClose, this);
    // The three offer buttons share one handler: OpenWindow shows just one of them at a time, and
    // the fields it set already say which advertisement to ask for.
    for (engine::Button* button : {btnCollect, btnBoost, btnAutoCollect})
        subs.Add<&FlyRewardWindow::OnAdClick>(button, this);
}

void FlyRewardWindow::OnPreOpen()
{
    // A tween still running from the previous opening would go on writing the scale and undo the
    // zero set below.
    bgTween.Kill();
    bgTween = {};
    if (bg)
        bg->SetLocalScale(engine::Vec3::Zero());
}

void FlyRewardWindow::OnOpen()
{
    if (bg)
        bgTween = engine::Tweens::Scale(*bg, 1.0f, BG_SCALE_TIME);
}

void FlyRewardWindow::OpenWindow(FlyRewardType type, double rewardOffered)
{
    reward = rewardOffered;
    curRewardType = type;
    const bool coin = type == FlyRewardType::Coin;
    // Shown and hidden states are both written on each call, because the widgets still carry the
    // previous offer. Coin uses the amount label, the two boosts the description.
    ShowLabel(txtReward, coin);
    ShowLabel(txtDesc, !coin);
    app::Util::SetExpandActive(goCoin, coin);
    app::Util::SetExpandActive(goBoost, type == FlyRewardType::Boost);
    app::Util::SetExpandActive(goIncome, type == FlyRewardType::Income);
    ShowButton(btnCollect, coin);
    ShowButton(btnBoost, type == FlyRewardType::Boost);
    ShowButton(btnAutoCollect, type == FlyRewardType::Income);
    switch (type) {
    case FlyRewardType::Coin:
        SetLabel(txtTitle, "Free Cash");
        SetLabel(txtReward, "$" + app::ToolMgr::Instance().ACNum(reward, false, 3));
        adType = ads::AdType::Coin;
        break;
    case FlyRewardType::Boost:
        SetLabel(txtTitle, "Boost");
        SetLabel(txtDesc, "Speed up your production for 5 min!");
        adType = ads::AdType::Boost;
        break;
    case FlyRewardType::Income:
        SetLabel(txtTitle, "Income");
        SetLabel(txtDesc, "Income x2 for 5 min!");
        adType = ads::AdType::Income;
        break;
    }
    ui::WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnCloseClick() { CloseWindow(); }

void FlyRewardWindow::OnAdClick()
{
    ads::MyAdManager::ShowRewardAD(adType, [this] { SuccessAD(); }, {});
}

void FlyRewardWindow::SuccessAD()
{
    switch (curRewardType) {
    case FlyRewardType::Boost: app::Send::SendMsg(app::SendType::OpenBoost); break;
    case FlyRewardType::Income: app::Send::SendMsg(app::SendType::OpenIncomeBoost); break;
    case FlyRewardType::Coin: {
        model::CurrencyMgr& currency = model::CurrencyMgr::Instance();
        // SetGold takes the new total, not a difference: with 500 gold and a reward of 200 it gets
        // 700. The balance is read at payment, so gold earned during the advertisement is kept.
        currency.SetGold(reward + currency.Gold());
        break;
    }
    }
    CloseWindow();
}

}  // namespace windows
