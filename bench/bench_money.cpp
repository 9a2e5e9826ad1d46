// Money texts: ACNum over amounts from single coins to the far end of the unit table, as every label of the
// main window and the upgrade windows asks for them each refresh; and one load of the "units" table.

#include "app/ToolMgr.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefUnits.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void UseShippedAssets()
{
    engine::Log::SetStderrEnabled(false);
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
}

// Amounts spread over every order of magnitude from 1 to 1e300, with fractions, as incomes produce them.
std::vector<double> SpreadOfAmounts()
{
    std::vector<double> amounts;
    for (int exponent = 0; exponent <= 300; ++exponent)
        amounts.push_back(std::pow(10.0, exponent) * (1.0 + 0.37 * (exponent % 7)));
    return amounts;
}

void ACNumOverASpread(benchmark::State& state)
{
    UseShippedAssets();
    refdata::RefUnits::cacheMap.clear();
    refdata::RefDataMgr::Instance().InitBasic();
    const std::vector<double> amounts = SpreadOfAmounts();
    const app::ToolMgr& tool = app::ToolMgr::Instance();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = tool.ACNum(amounts[i], false, 3);
        benchmark::DoNotOptimize(text);
        i = i + 1 == amounts.size() ? 0 : i + 1;
    }
    state.counters["time/call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ACNumOverASpread);

// The game's everyday amounts: below a million.
void ACNumEverydayAmounts(benchmark::State& state)
{
    UseShippedAssets();
    refdata::RefUnits::cacheMap.clear();
    refdata::RefDataMgr::Instance().InitBasic();
    const double amounts[] = {0, 7, 999.4, 1500, 12340, 123456, 999999, 2.5e6};
    const app::ToolMgr& tool = app::ToolMgr::Instance();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = tool.ACNum(amounts[i], false, 3);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % std::size(amounts);
    }
    state.counters["time/call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ACNumEverydayAmounts);

void LoadUnitsTable(benchmark::State& state)
{
    UseShippedAssets();
    for (auto _ : state) {
        refdata::RefUnits::cacheMap.clear();
        refdata::RefDataMgr::Instance().LoadGeneric(refdata::RefUnits::cacheMap);
        benchmark::DoNotOptimize(refdata::RefUnits::cacheMap.size());
    }
    state.counters["time/load"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadUnitsTable);

}  // namespace
