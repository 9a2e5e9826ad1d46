// Start-up's largest step: reading the factory template (about 280 KB of JSON) into a tree, with nlohmann's own
// parser and with the engine's reader, so that a change to either shows as a ratio measured in one run.

#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string& FactoryTemplate()
{
    static const std::string text = [] {
        std::ifstream in(std::string(YOLK_ASSETS_DIR) + "/Prefab/Factory/Factory_1.json", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }();
    return text;
}

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(FactoryTemplate().size()));
}

void BM_FactoryTemplateNlohmannParse(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(FactoryTemplate());
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();   // start-up keeps the tree; freeing it is no part of the cost
        tree = nullptr;
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_FactoryTemplateNlohmannParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FactoryTemplateReader(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = engine::JsonReader::Read(FactoryTemplate(), engine::Json::maxDepth);
        if (!tree)
            state.SkipWithError("the factory template was declined");
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_FactoryTemplateReader)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
