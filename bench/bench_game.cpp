// The whole game headless, as `yolkworks --headless` runs it, from each save fixture of bench/fixtures (fresh,
// mid game, fully built) for 600 game seconds at 1/60 s: how many times faster than real time it runs, the
// simulation frame's median and 99th percentile, and the allocations per frame once the factory has settled
// (after the first 60 s).

#include "app/CommandLine.h"
#include "app/Singleton.h"
#include "game/GameSession.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES = 600 * 60;
constexpr int SETTLED = 60 * 60;

std::filesystem::path FreshSaveDir(const std::string& fixture)
{
    // The process id keeps two checkouts benchmarking at once out of each other's saves.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("yolkworks-bench-" + fixture + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path save = std::filesystem::path(YOLK_ASSETS_DIR) / ".." / "bench" / "fixtures" / fixture /
                                       "prefs.json";
    if (std::filesystem::exists(save))
        std::filesystem::copy_file(save, dir / "prefs.json");
    return dir;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void HeadlessGame(benchmark::State& state, const std::string& fixture)
{
    for (auto _ : state) {
        app::CommandLine options;
        options.headless = true;
        options.seed = 7;
        options.saveDir = FreshSaveDir(fixture);
        options.assetsDir = YOLK_ASSETS_DIR;
        game::GameSession session;
        if (!session.Boot(options, "bench_game")) {
            state.SkipWithError("the game did not start");
            return;
        }
        std::vector<double> frameMicros;
        frameMicros.reserve(FRAMES);
        long settledAllocations = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FRAMES; ++frame) {
            const long before = bench::Allocations();
            const auto start = std::chrono::steady_clock::now();
            session.Frame(FRAME);
            const auto end = std::chrono::steady_clock::now();
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (frame >= SETTLED)
                settledAllocations += bench::Allocations() - before;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(wall);
        state.counters["realTimeX"] = static_cast<double>(FRAMES) * FRAME / wall;
        state.counters["frameMedianUs"] = Percentile(frameMicros, 0.5);
        state.counters["frameP99Us"] = Percentile(frameMicros, 0.99);
        state.counters["allocsPerFrame"] = static_cast<double>(settledAllocations) / (FRAMES - SETTLED);
        session.Quit();
    }
    // The next fixture starts a game of its own, with fresh managers, as a new process would.
    app::SingletonRegistry::ResetAll();
}

}  // namespace

BENCHMARK_CAPTURE(HeadlessGame, fresh, std::string("fresh"))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessGame, mid, std::string("mid"))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessGame, full, std::string("full"))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
