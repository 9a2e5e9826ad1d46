#pragma once

#include <cstdint>

namespace engine {

// Seeded uniform random numbers (xoshiro128**), the same sequence for the same seed on every platform.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static float Value();                         // [0, 1]
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, max); min when max <= min
    static std::uint32_t NextU32();
};

}  // namespace engine
