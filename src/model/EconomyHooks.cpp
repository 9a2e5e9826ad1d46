/*
 * Gives each hook a default that only writes a log line, so the economy can run with no windows,
 * ads or analytics installed.
 */
#include "model/EconomyHooks.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"

#include <charconv>
#include <string>

namespace model {

namespace {

std::string ShortestText(double value)
{
    char buffer[32];
    // The end of the text is taken from result.ptr, as the buffer gets no terminating zero.
    const auto result = engine::chars::ToChars(buffer, buffer + sizeof buffer, value);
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
    // The comma goes before each value but the first: 1 and 2 give [1, 2], an empty list gives [].
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    engine::LogInfo(text + "]");
}

}  // namespace model
