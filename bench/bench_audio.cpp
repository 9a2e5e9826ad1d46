#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

// What the mixer costs for one frame of the game's sound: 1/60 s at the desktop's 48 kHz is 800 samples, with
// the music looping under 4 or 12 effects. The clips are at the generated sounds' 22,050 Hz, so every voice
// resamples; they last a minute (3,600 frames), and the few frames that find them ended start them again,
// outside the timing. Allocations are counted to show that mixing makes none.

namespace {

constexpr int RATE = 48000;
constexpr int FRAME_SAMPLES = RATE / 60;

engine::AudioClip Tone(int period)
{
    engine::AudioClip clip{22050, std::vector<std::int16_t>(22050 * 60)};
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(static_cast<int>(i % static_cast<size_t>(period)) * 40 - 4000);
    return clip;
}

void MixAFrame(benchmark::State& state)
{
    const int voices = static_cast<int>(state.range(0));
    const engine::AudioClip music = Tone(200);
    const engine::AudioClip effect = Tone(57);
    engine::Mixer mixer(RATE);
    mixer.Loop(music, 0.45f);
    for (int i = 0; i < voices; ++i)
        mixer.Play(effect, 0.5f);
    std::array<float, FRAME_SAMPLES> out{};
    const long before = bench::Allocations();
    for (auto _ : state) {
        if (mixer.Playing() < voices) {
            state.PauseTiming();
            while (mixer.Playing() < voices)
                mixer.Play(effect, 0.5f);
            state.ResumeTiming();
        }
        mixer.Mix(out.data(), FRAME_SAMPLES);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices_playing"] = mixer.Playing();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["ns_per_sample"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SAMPLES,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(MixAFrame)->Arg(0)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);
