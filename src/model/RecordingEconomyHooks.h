#pragma once

#include "model/EconomyHooks.h"

#include <string>
#include <vector>

namespace model {

// Hooks that remember every call instead of acting, for tests of the model and of the parts that drive it.
// Installs itself for its lifetime and restores the previous hooks when it goes.
class RecordingEconomyHooks : public EconomyHooks {
public:
    enum class Kind { NewProductWindow, RateWindow, Interstitial, CustomEvent };
    struct Call {
        Kind kind;
        MachineType type = MachineType::HenRoost;   // NewProductWindow
        int id = 0;                                  // NewProductWindow
        double price = 0.0;                          // NewProductWindow
        std::string name;                            // CustomEvent
        std::vector<int> values;                     // CustomEvent
    };

    RecordingEconomyHooks() : previous(EconomyHookSlot::Installed()) { EconomyHookSlot::Install(this); }
    ~RecordingEconomyHooks() override
    {
        if (EconomyHookSlot::Installed() == this)
            EconomyHookSlot::Install(previous);
    }

    void OpenNewProductWindow(MachineType type, int id, double price) override
    {
        calls.push_back({Kind::NewProductWindow, type, id, price, {}, {}});
    }
    void OpenRateWindow() override { calls.push_back({Kind::RateWindow, MachineType::HenRoost, 0, 0.0, {}, {}}); }
    void ShowInterstitial() override
    {
        calls.push_back({Kind::Interstitial, MachineType::HenRoost, 0, 0.0, {}, {}});
    }
    void CustomEvent(std::string_view name, std::vector<int> values) override
    {
        calls.push_back({Kind::CustomEvent, MachineType::HenRoost, 0, 0.0, std::string(name), std::move(values)});
    }

    int Count(Kind kind) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.kind == kind;
        return n;
    }
    void Clear() { calls.clear(); }

    std::vector<Call> calls;

private:
    EconomyHooks* previous;
};

}  // namespace model
