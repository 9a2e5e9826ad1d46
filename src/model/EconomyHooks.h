#pragma once

#include "model/MachineType.h"

#include <string_view>
#include <vector>

namespace model {

// What the economy asks of the parts above it: the new-product and rating windows, interstitial ads and the
// analytics events. The model cannot include those parts, so they install an implementation of this interface
// at start-up. Until they do, these defaults write what would have happened to the log and do nothing else.
class EconomyHooks {
public:
    EconomyHooks() = default;
    EconomyHooks(const EconomyHooks&) = delete;
    EconomyHooks& operator=(const EconomyHooks&) = delete;
    virtual ~EconomyHooks() = default;

    virtual void OpenNewProductWindow(MachineType type, int id, double price);
    virtual void OpenRateWindow();
    virtual void ShowInterstitial();
    virtual void CustomEvent(std::string_view name, std::vector<int> values);
};

// The installed hooks, or the logging defaults when none is installed.
EconomyHooks& Hooks();
// Installs `hooks` (borrowed: it must outlive its installation; null restores the defaults). Resetting the
// singletons also restores the defaults, so a test never sees the hooks of the one before it.
void SetEconomyHooks(EconomyHooks* hooks);
// The installed hooks without falling back to the defaults; null when none is installed.
EconomyHooks* InstalledEconomyHooks();

}  // namespace model
