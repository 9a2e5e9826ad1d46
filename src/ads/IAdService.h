#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace ads {

// What the game needs of an advertisement and analytics service. Done and failed actions are called later,
// on the main thread, at most once per show; the game grants rewards only from the done action.
class IAdService {
public:
    using Action = std::function<void()>;
    virtual ~IAdService() = default;

    virtual bool IsRewardReady() const = 0;
    // Shows a rewarded advertisement for `placement` when one is ready; calls `done` once the viewer has
    // earned the reward, else `failed` (either may be empty).
    virtual void ShowReward(std::string_view placement, Action done, Action failed) = 0;
    // Shows an interstitial when the service's pacing allows; never answers.
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void TrackCustomEvent(std::string_view name, const std::vector<int>& values) = 0;
};

}  // namespace ads
