#pragma once

#include "ads/IAdService.h"
#include "ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}

namespace ads {

// The local service's stand-in for an advertisement: a full-screen panel labelled "Ad" with a countdown.
// When the countdown ends the panel closes and its done action runs once; the close button ends it early
// with no reward. It counts in real time, so a paused game still sees its advertisement end.
class AdOverlayWindow : public ui::BaseWindowWrapper<AdOverlayWindow> {
public:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::Button* btnClose = nullptr;

    // Shows the panel for `seconds`; `done` runs when it has been watched to the end.
    static bool Play(std::string_view label, float seconds, IAdService::Action done);

    float SecondsLeft() const { return secondsLeft; }
    bool Playing() const { return hasOpen && secondsLeft > 0.0f; }

    void InitCtrl() override;
    void InitMsg() override;
    void Update() override;

private:
    void OnCloseClick();
    void RefreshCountdown();

    float secondsLeft = 0.0f;
    IAdService::Action onDone;
};

}  // namespace ads
