// The preference store's save: 300 keys (100 of each kind, named like the game's) written durably to a folder
// on the real disk. Wall time, not CPU time: most of a save is waiting for the two flushes (the new file and
// the folder), which the formatting and open benchmarks beside it leave out.

#include "engine/io/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using engine::PlayerPrefs;

std::filesystem::path BenchFolder()
{
    return std::filesystem::temp_directory_path() / ("yolk-bench-prefs-" + std::to_string(::getpid()));
}

void FillThreeHundredKeys()
{
    for (int i = 0; i < 100; ++i) {
        const auto n = std::to_string(i);
        PlayerPrefs::SetInt("Factory_1_UpgradeLv_NumberOfEggs_" + n, i * 7);
        PlayerPrefs::SetFloat("Factory_1_Timer_" + n, static_cast<float>(i) * 0.37f);
        PlayerPrefs::SetString("Factory_FACTORY_COIN_KEY" + n, std::to_string(1234567LL * i));
    }
}

void BM_PlayerPrefsSave300Keys(benchmark::State& state)
{
    const auto folder = BenchFolder();
    std::filesystem::remove_all(folder);
    PlayerPrefs::Open(folder);
    FillThreeHundredKeys();
    for (auto _ : state)
        if (!PlayerPrefs::Save())
            state.SkipWithError("the save failed");
    state.counters["fileBytes"] = static_cast<double>(PlayerPrefs::ToJsonText().size());
    PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerPrefsSave300Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayerPrefsFormat300Keys(benchmark::State& state)
{
    PlayerPrefs::OpenInMemory();
    FillThreeHundredKeys();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::ToJsonText());
    PlayerPrefs::OpenInMemory();
}
BENCHMARK(BM_PlayerPrefsFormat300Keys)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsOpen300Keys(benchmark::State& state)
{
    const auto folder = BenchFolder();
    std::filesystem::remove_all(folder);
    PlayerPrefs::Open(folder);
    FillThreeHundredKeys();
    if (!PlayerPrefs::Save())
        state.SkipWithError("the save failed");
    for (auto _ : state)
        PlayerPrefs::Open(folder);
    PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerPrefsOpen300Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
