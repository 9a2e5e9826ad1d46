// Prints the results of the C library's maths functions that the game's own arithmetic calls, each as its bits,
// over inputs in the ranges the game gives them, so that the desktop build (glibc) and the browser build
// (emscripten's musl) can be compared line by line: tools/libm_differences.sh builds and compares both.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::uint32_t state[4] = {1, 2, 3, 4};

std::uint32_t Next()
{
    auto rotl = [](std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
    const std::uint32_t result = rotl(state[1] * 5, 7) * 9, t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 11);
    return result;
}

float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() >> 8) / 16777215.0f; }

void Print(const char* name, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf("%s %08x\n", name, bits);
}

void Print(const char* name, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf("%s %016llx\n", name, static_cast<unsigned long long>(bits));
}

}  // namespace

int main()
{
    constexpr int COUNT = 200000;
    for (int i = 0; i < COUNT; ++i) {
        const float angle = Between(-7.0f, 7.0f);   // half angles of Euler rotations and slerps, in radians
        const float cosine = Between(-1.0f, 1.0f);
        // One input at a time: the two compilers evaluate a call's arguments in other orders.
        const float y = Between(-2.0f, 2.0f);
        const float x = Between(-2.0f, 2.0f);
        const float dx = Between(-1500.0f, 1500.0f);
        const float dy = Between(-1500.0f, 1500.0f);
        const float degrees = Between(-2000.0f, 2000.0f);
        const double base = Between(1.0f, 3.0f);
        const int exponent = static_cast<int>(Between(0.0f, 200.0f));
        Print("sinf", std::sin(angle));
        Print("cosf", std::cos(angle));
        Print("acosf", std::acos(cosine));
        Print("asinf", std::asin(cosine));
        Print("atan2f", std::atan2(y, x));
        Print("hypotf", std::hypot(dx, dy));
        Print("fmodf", std::fmod(degrees, 360.0f));
        Print("pow(any)", std::pow(base, exponent));
    }
    // Every power the prices and money texts can ask for: 10^n and 5^n with whole n.
    for (int n = -30; n <= 400; ++n) {
        Print("pow(10,n)", std::pow(10.0, n));
        Print("pow(5,n)", std::pow(5.0, n));
        Print("powf(10,n)", std::pow(10.0f, static_cast<float>(n % 40)));
    }
    return 0;
}
