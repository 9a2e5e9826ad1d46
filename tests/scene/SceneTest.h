#pragma once

#include "ads/IAdService.h"
#include "support/GameTest.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace model {
class FactoryInfo;
}

namespace scene {
class FactoryView;
}

namespace scene_tests {

// An ad service that only counts the interstitials the scene asks for.
class CountingAdService : public ads::IAdService {
public:
    int interstitials = 0;
    bool IsRewardReady() const override { return false; }
    void ShowReward(std::string_view, Action, Action) override {}
    void ShowInterstitial() override { ++interstitials; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void TrackCustomEvent(std::string_view, const std::vector<int>&) override {}
};

// The game started from Scenes/Main, with the factory scene built (by the start-up when it builds it, else
// here), and the view of factory 1. The hen roosts are held, so no chicken (and no egg) appears unless a test
// releases them or asks a roost for one: each test sees only the items it made.
class SceneTest : public testing_support::GameTest {
protected:
    SceneTest();

    // Past the tutorial with every machine bought and no window but the main one open: the fully built
    // factory in sight.
    void BuyEverything();
    void HoldChickens();
    // The roosts back on their own timers, the next chicken due at once.
    void ReleaseChickens();

    model::FactoryInfo& Factory() const;
    engine::GameObject* Object(std::string_view path) const;   // below the factory's object
    // Steps frames until `done` holds or `seconds` have passed; whether it held.
    template <class Done>
    bool StepUntil(Done done, double seconds)
    {
        for (double t = 0.0; t < seconds; t += FRAME) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    scene::FactoryView* view = nullptr;
};

}  // namespace scene_tests
