#pragma once

#include "model/EconomyHooks.h"

namespace game {

// Connects the economy to the parts above it: analytics events and interstitials go to the advertisement
// service, the rating prompt and the new-product window open through the window manager.
class GameHooks : public model::EconomyHooks {
public:
    static void Install();

    void OpenNewProductWindow(model::MachineType type, int id, double price) override;
    void OpenRateWindow() override;
    void ShowInterstitial() override;
    void CustomEvent(std::string_view name, std::vector<int> values) override;
};

}  // namespace game
