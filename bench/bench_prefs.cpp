// The preference store's save: 300 keys (100 of each kind, named like the game's) written durably to a folder
// on the real disk. Wall time, not CPU time: most of a save is waiting for the two flushes (the new file and
// the folder), which the formatting and open benchmarks beside it leave out. Then the game's own saves: their
// time each, and the frames that make one, writing on the frame and off it.

#include "app/CommandLine.h"
#include "app/SaveScheduler.h"
#include "app/Send.h"
#include "app/Singleton.h"
#include "engine/io/PlayerPrefs.h"
#include "game/GameSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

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


// The game's own saves: the headless game from a fixture, its store as play leaves it, written durably to a
// folder on the real disk. Each save is timed alone (the SaveGame step, the bytes and both flushes), as the
// frame that makes it would feel it when it writes on the frame.
namespace game_saves {

constexpr float FRAME = 1.0f / 60.0f;

std::filesystem::path FixtureFolder(const std::string& fixture)
{
    const auto dir = BenchFolder() / fixture;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto save = std::filesystem::path(YOLK_ASSETS_DIR) / ".." / "bench" / "fixtures" / fixture / "prefs.json";
    if (std::filesystem::exists(save))
        std::filesystem::copy_file(save, dir / "prefs.json");
    return dir;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A headless game from `fixture` after 10 s of play, its saves written as `writing` says.
struct Game {
    Game(const std::string& fixture, app::SaveScheduler::Writing writing)
    {
        app::SaveScheduler::SetDefaultWriting(writing);
        app::CommandLine options;
        options.headless = true;
        options.seed = 7;
        options.saveDir = FixtureFolder(fixture);
        options.assetsDir = YOLK_ASSETS_DIR;
        booted = session.Boot(options, "bench_prefs");
        for (int i = 0; booted && i < 600; ++i)
            session.Frame(FRAME);
    }
    ~Game()
    {
        if (booted)
            session.Quit();
        app::SaveScheduler::SetDefaultWriting(app::SaveScheduler::Writing::OnTheFrame);
        app::SingletonRegistry::ResetAll();
        std::filesystem::remove_all(session.SaveDir());
    }
    game::GameSession session;
    bool booted = false;
};

void SaveCounters(benchmark::State& state, const std::vector<double>& ms)
{
    state.counters["medianMs"] = Percentile(ms, 0.5);
    state.counters["p90Ms"] = Percentile(ms, 0.9);
    state.counters["p99Ms"] = Percentile(ms, 0.99);
    state.counters["maxMs"] = Percentile(ms, 1.0);
}

void BM_GameSave(benchmark::State& state, const std::string& fixture)
{
    Game game(fixture, app::SaveScheduler::Writing::OnTheFrame);
    if (!game.booted) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app::Send::SendMsg(app::SendType::SaveGame);
        if (!PlayerPrefs::Save())
            state.SkipWithError("the save failed");
        ms.push_back(MillisecondsSince(start));
    }
    SaveCounters(state, ms);
    state.counters["fileBytes"] = static_cast<double>(PlayerPrefs::ToJsonText().size());
}
BENCHMARK_CAPTURE(BM_GameSave, mid, std::string("mid"))->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameSave, full, std::string("full"))->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of the mid game with a save asked for once a second (FactoryChange asks the scheduler for one and
// nothing else listens to it): the frames that save against those that do not, writing on the frame and off
// it. The headless frame itself costs microseconds, so what a save frame adds is the save's share of a frame.
void BM_FrameWhileSaving(benchmark::State& state, app::SaveScheduler::Writing writing)
{
    Game game("mid", writing);
    if (!game.booted) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<double> savingMs, otherMs;
    for (auto _ : state) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const bool saving = frame % 60 == 0;
            if (saving)
                app::Send::SendMsg(app::SendType::FactoryChange);
            const auto start = std::chrono::steady_clock::now();
            game.session.Frame(FRAME);
            (saving ? savingMs : otherMs).push_back(MillisecondsSince(start));
        }
    }
    state.counters["saveFrameMedianMs"] = Percentile(savingMs, 0.5);
    state.counters["saveFrameP99Ms"] = Percentile(savingMs, 0.99);
    state.counters["saveFrameMaxMs"] = Percentile(savingMs, 1.0);
    state.counters["otherFrameMedianMs"] = Percentile(otherMs, 0.5);
    state.counters["otherFrameP99Ms"] = Percentile(otherMs, 0.99);
    state.counters["otherFrameMaxMs"] = Percentile(otherMs, 1.0);
    game.session.Quit();
    state.counters["savesToDisk"] = PlayerPrefs::SaveCount();
}
BENCHMARK_CAPTURE(BM_FrameWhileSaving, onTheFrame, app::SaveScheduler::Writing::OnTheFrame)
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FrameWhileSaving, offTheFrame, app::SaveScheduler::Writing::OffTheFrame)
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace game_saves

}  // namespace
