#pragma once

#include "ads/IAdService.h"
#include "app/Singleton.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace ads {

// The advertisement service of builds without a network one. Modes:
//   simulate: a rewarded advertisement is always ready; showing one covers the screen with a plainly
//             labelled "Ad" panel counting down 5 s, after which the done action runs once; closing it early
//             earns nothing. Interstitials show the same panel for 2 s, at most once a minute.
//   grant:    the done action runs on the next frame; interstitials do nothing.
//   none:     nothing is ever ready; requests call their failed action.
// It counts shown advertisements under its own keys "Reward" and "Interstitial" and keeps the custom
// events it was given.
class LocalAdService : public IAdService, public app::Singleton<LocalAdService> {
public:
    enum class Mode { Simulate, Grant, None };

    struct Event {
        std::string name;
        std::vector<int> values;
    };

    static bool ParseMode(std::string_view text, Mode& mode);
    static std::string_view ModeName(Mode mode);

    Mode mode = Mode::Simulate;
    static constexpr float REWARD_SECONDS = 5.0f;
    static constexpr float INTERSTITIAL_SECONDS = 2.0f;
    static constexpr double INTERSTITIAL_PACING = 60.0;

    bool IsRewardReady() const override;
    void ShowReward(std::string_view placement, Action done, Action failed) override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void TrackCustomEvent(std::string_view name, const std::vector<int>& values) override;

    int RewardedShown() const;
    int InterstitialShown() const;
    const std::vector<Event>& Events() const { return events; }
    bool BannerShown() const { return banner; }

    // The "ads" and "events" members of the headless state.
    void AddState(nlohmann::json& state) const;

private:
    void CountShown(const char* key);

    std::vector<Event> events;
    double lastInterstitial = -1e9;
    bool banner = false;
};

}  // namespace ads
