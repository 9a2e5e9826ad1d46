#pragma once

#include "app/BroadcastCallBack.h"
#include "ui/BaseWindowWrapper.h"

namespace engine {
class Button;
}

namespace extras {

// The starter state windows. They have no steps of their own; the loading window listens for the loading
// progress, which nothing in the factory game sends.
class LoadingWindow : public ui::BaseWindowWrapper<LoadingWindow> {
public:
    float progress = 0.0f;
    void InitMsg() override;

private:
    void OnLoadingProgress(app::Payload objs);
};

class BattleWindow : public ui::BaseWindowWrapper<BattleWindow> {};

class GameOverWindow : public ui::BaseWindowWrapper<GameOverWindow> {};

// The rating prompt, opened when the second collect arm is bought: "yes" asks the platform for its rating
// prompt, "no" just closes.
class RateWindow : public ui::BaseWindowWrapper<RateWindow> {
public:
    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;
    void InitCtrl() override;
    void InitMsg() override;

private:
    void OnYes();
    void OnNo();
};

}  // namespace extras
