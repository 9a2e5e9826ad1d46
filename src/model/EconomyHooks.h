#pragma once

#include "app/HookSlot.h"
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

using EconomyHookSlot = app::HookSlot<EconomyHooks>;

// The installed hooks, or the logging defaults when none is installed.
inline EconomyHooks& Hooks() { return EconomyHookSlot::Current(); }

}  // namespace model
