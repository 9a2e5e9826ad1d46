// Floating-point text both ways: the standard library's std::to_chars and std::from_chars against the stand-ins
// that the browser build uses in their place (engine/core/CharsCompat.h), compiled here natively, on a spread
// of doubles and floats like those the game writes (money, times, rates) and on random bit patterns.

#include "engine/core/CharsCompat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the same 1024 numbers on every call, since the seed is fixed, so the standard and compat
// runs of a benchmark convert identical input. Even positions hold scaled decimals, odd ones raw
// bit patterns.
template <class Float>
std::vector<Float> Values()
{
    std::vector<Float> values;
    std::uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 1024; ++i) {
        // A xorshift step: each of the three lines can be undone, so a nonzero seed never reaches
        // zero, where it would stay stuck.
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        if (i % 2 == 0) {   // game-like: a few decimals on a wide range
            // The remainder gives 0 to 99999.99 and the top four bits a power from -4 to 11. A
            // remainder of 1234567 with top bits 6 gives 12345.67 * 10^2 = 1234567.
            values.push_back(static_cast<Float>(static_cast<double>(seed % 10000000) / 100.0 *
                                                std::pow(10.0, static_cast<int>(seed >> 60) - 4)));
            continue;
        }
        Float v;
        if constexpr (sizeof(Float) == 8) {
            std::memcpy(&v, &seed, sizeof v);
        } else {
            const auto bits = static_cast<std::uint32_t>(seed >> 32);
            std::memcpy(&v, &bits, sizeof v);
        }
        // Patterns that decode to infinity or NaN become 1.5, which keeps the count at 1024 and
        // every text an ordinary number.
        values.push_back(std::isfinite(v) ? v : Float(1.5));
    }
    return values;
}

// Writes the texts with the standard library for both readers, so ReadText compares parsing alone.
template <class Float>
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const Float v : Values<Float>()) {
        char buffer[64];
        // std::to_chars adds no terminating null, so the string's end comes from the returned
        // pointer.
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    }
    return texts;
}

// compat is a template argument, so the choice below is settled at compile time and adds no branch
// to the timed loop.
template <class Float, bool compat>
void ShortestText(benchmark::State& state)
{
    const std::vector<Float> values = Values<Float>();
    char buffer[64];
    for (auto _ : state)
        for (const Float v : values) {
            const auto result = compat ? engine::chars::compat::ToChars(buffer, buffer + sizeof buffer, v)
                                       : std::to_chars(buffer, buffer + sizeof buffer, v);
            benchmark::DoNotOptimize(result.ptr);
        }
    // One iteration converts the whole list, so the items rate counts single numbers, not passes.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

template <class Float, bool compat>
void ReadText(benchmark::State& state)
{
    const std::vector<std::string> texts = Texts<Float>();
    for (auto _ : state)
        for (const std::string& text : texts) {
            // std::from_chars leaves its target unchanged on failure, hence the defined starting
            // value.
            Float v = 0;
            const auto result = compat ? engine::chars::compat::FromChars(text.data(), text.data() + text.size(), v)
                                       : std::from_chars(text.data(), text.data() + text.size(), v);
            benchmark::DoNotOptimize(v);
            benchmark::DoNotOptimize(result.ptr);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Fixed precision instead of shortest: two digits after the point, so 12345.67 becomes 1.23e+04.
// Here compat is an ordinary argument, tested at each conversion on both sides alike.
void ScientificText(benchmark::State& state, bool compat)
{
    const std::vector<double> values = Values<double>();
    char buffer[64];
    for (auto _ : state)
        for (const double v : values) {
            const auto result =
                compat ? engine::chars::compat::ToChars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 2)
                       : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 2);
            benchmark::DoNotOptimize(result.ptr);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK(ShortestText<double, false>)->Name("ShortestDouble/standard");
BENCHMARK(ShortestText<double, true>)->Name("ShortestDouble/compat");
BENCHMARK(ShortestText<float, false>)->Name("ShortestFloat/standard");
BENCHMARK(ShortestText<float, true>)->Name("ShortestFloat/compat");
BENCHMARK(ReadText<double, false>)->Name("ReadDouble/standard");
BENCHMARK(ReadText<double, true>)->Name("ReadDouble/compat");
BENCHMARK(ReadText<float, false>)->Name("ReadFloat/standard");
BENCHMARK(ReadText<float, true>)->Name("ReadFloat/compat");
// The capture's last argument is passed on as compat.
BENCHMARK_CAPTURE(ScientificText, standard, false)->Name("Scientific2/standard");
BENCHMARK_CAPTURE(ScientificText, compat, true)->Name("Scientific2/compat");

}  // namespace

BENCHMARK_MAIN();
