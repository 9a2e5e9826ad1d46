#pragma once

#include "app/BroadcastCallBack.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"
#include "ui/BaseWindowWrapper.h"
#include "windows/CoinFlight.h"
#include "windows/FlyRewardProxy.h"
#include "windows/MoneyCounter.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class ParticleEffect;
class Text;
class Transform;
}

namespace windows {

// The head-up display over the factory, open for the whole game: gold at the top with the settings gear beside
// it, the boost badges at the left, the current factory's coin and income with the collect button at the
// bottom, the flying bonus, and an edge marker pointing at an off-screen machine the player can afford. Its
// every-frame step is also where pointer input that is not over the UI becomes the PointerDown, Drag and
// PointerUp messages of the scene. Gold that rises counts up on the money bar, and a collection throws coins
// from the collect button to it; the gold itself is credited at once.
class MainWindow : public ui::BaseWindowWrapper<MainWindow> {
public:
    // Reference units kept between the marker and the screen's edges.
    static constexpr float UNLOCK_TIP_MARGIN = 60.0f;
    static constexpr const char* SETTINGS_WINDOW = "SettingsWindow";

    MainWindow();

    engine::Text* txtMoney = nullptr;
    MoneyCounter moneyCounter;   // writes txtMoney
    // Null when the template has no "Root/CoinFly".
    std::unique_ptr<CoinFlight> coinFlight;
    // Null when the template has no "Root/FlyReward".
    std::unique_ptr<FlyRewardProxy> flyRewardProxy;
    engine::GameObject* goSpeed = nullptr;
    engine::Text* txtSpeedTime = nullptr;
    engine::GameObject* goIncome = nullptr;
    engine::Text* txtIncomeTime = nullptr;
    float refreshTime = 1.0f;
    float curSpeedTimer = 0.0f;
    float curIncomeTimer = 0.0f;
    engine::Text* txtCollect = nullptr;
    engine::Text* txtIncome = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnSettings = nullptr;   // the gear at the top right; null when the template has none
    engine::ParticleEffect* psCoin = nullptr;
    engine::GameObject* goUnlockTip = nullptr;
    engine::Transform* rtUnlockTipArrow = nullptr;
    // The whole screen in UI units (750 wide on a portrait screen, as tall as the screen in the same units),
    // and the window's column in it, where the marker stays; both follow the screen's size every frame.
    engine::Rect centerRect;
    engine::Rect markerArea;
    engine::Vec3 tipPos;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;
    void InitMsg() override;
    void Update() override;

    void RefreshGold();
    void RefreshFactoryCoin();
    void RefreshIncome();
    void RefreshUnlockTip();
    static bool IsPointerOverUIObject();

    void OnGoldChange(app::Payload objs);
    void OnSpeedUpBoostOpen(app::Payload objs);
    void OnIncomeBoostOpen(app::Payload objs);
    void OnFactoryCoinChange(app::Payload objs);
    void OnUpgradeInfoChange(app::Payload objs);
    void OnMachineUnlock(app::Payload objs);
    void OnBtnCollectClick();
    void OnBtnSettingsClick();

private:
    void FitCenterRectToScreen();
    void RefreshSpeedTime();
    void RefreshIncomeTime();
    void UpdateBoostBadges();
    // False when the pointer is over the UI and the rest of the frame's step is skipped.
    bool SendPointerMessages();
};

}  // namespace windows
