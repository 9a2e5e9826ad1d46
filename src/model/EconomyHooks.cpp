#include "model/EconomyHooks.h"

#include "app/Singleton.h"
#include "engine/core/Log.h"

#include <charconv>
#include <string>

namespace model {

namespace {

// Holding the installation in a singleton ties it to the singletons' life: a reset forgets it.
class EconomyHookSlot : public app::Singleton<EconomyHookSlot> {
public:
    EconomyHooks* installed = nullptr;
    EconomyHooks defaults;
};

std::string ShortestText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void EconomyHooks::OpenNewProductWindow(MachineType type, int id, double price)
{
    engine::LogInfo("would open NewProductWindow (" + std::string(ToString(type)) + ", " + std::to_string(id) +
                    ", " + ShortestText(price) + ")");
}

void EconomyHooks::OpenRateWindow() { engine::LogInfo("would open RateWindow"); }

void EconomyHooks::ShowInterstitial() { engine::LogInfo("would show an interstitial ad"); }

void EconomyHooks::CustomEvent(std::string_view name, std::vector<int> values)
{
    std::string text = "would track " + std::string(name) + " [";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    engine::LogInfo(text + "]");
}

EconomyHooks& Hooks()
{
    EconomyHookSlot& slot = EconomyHookSlot::Instance();
    return slot.installed ? *slot.installed : slot.defaults;
}

void SetEconomyHooks(EconomyHooks* hooks) { EconomyHookSlot::Instance().installed = hooks; }

EconomyHooks* InstalledEconomyHooks()
{
    return EconomyHookSlot::Exists() ? EconomyHookSlot::Instance().installed : nullptr;
}

}  // namespace model
