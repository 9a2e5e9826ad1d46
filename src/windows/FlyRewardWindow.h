#pragma once

#include "ads/AdType.h"
#include "engine/motion/Tween.h"
#include "ui/BaseWindowWrapper.h"
#include "windows/FlyRewardType.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}

namespace windows {

// The offer behind the flying bonus: free cash, the income boost or the speed boost, each for a rewarded
// advertisement. The reward is paid only when the advertisement service reports it watched; closing the
// window forfeits it.
class FlyRewardWindow : public ui::BaseWindowWrapper<FlyRewardWindow> {
public:
    static constexpr float BG_SCALE_TIME = 0.3f;

    double reward = 0.0;
    engine::Transform* bg = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::GameObject* goCoin = nullptr;
    engine::GameObject* goBoost = nullptr;
    engine::GameObject* goIncome = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnBoost = nullptr;
    engine::Button* btnAutoCollect = nullptr;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    ads::AdType adType = ads::AdType::Coin;

    void InitCtrl() override;
    void InitMsg() override;
    void OnPreOpen() override;
    void OnOpen() override;

    // Shows the offer of `type` (`reward` is the cash offered for Coin) and opens the window.
    void OpenWindow(FlyRewardType type, double reward);
    void OnCloseClick();
    void OnAdClick();
    // The advertisement was watched: start the boost or pay the cash, then close.
    void SuccessAD();

private:
    engine::Tween bgTween;
};

}  // namespace windows
