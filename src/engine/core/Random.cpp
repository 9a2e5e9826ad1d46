/*
 * Draws repeatable pseudo-random numbers from one generator state shared by the whole process.
 * Seed fills the four state words, NextU32 advances them, and both Range overloads and Value are
 * built on its output, so each draw shifts what later callers get.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

std::uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed)
{
    const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    state[0] = static_cast<std::uint32_t>(a);
    state[1] = static_cast<std::uint32_t>(a >> 32);
    state[2] = static_cast<std::uint32_t>(b);
    // The forced low bit keeps the state from being all zero, where the generator would return 0
    // forever.
    state[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t Random::NextU32()
{
    const std::uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

// The top 24 bits fit a float exactly; 0xFFFFFF divides to exactly 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive)
{
    // An empty range returns without using up a draw.
    if (maxExclusive <= min)
        return min;
    const auto span = static_cast<std::uint32_t>(maxExclusive - min);
    return min + static_cast<int>(NextU32() % span);
}

}  // namespace engine
