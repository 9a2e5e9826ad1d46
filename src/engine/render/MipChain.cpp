#include "engine/render/MipChain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Where a destination texel samples one side of the level above: the source texel at or before its centre,
// the one after it (clamped at the edge) and the weight of that second one in 1/256ths.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

std::vector<Tap> Taps(int from, int to)
{
    std::vector<Tap> taps(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        // The centre in 1/256ths of a source texel, less half a texel: texel centres sit at n + 1/2.
        const double centre = (i + 0.5) * from / to;
        const int fixed = static_cast<int>(std::lround(centre * 256.0)) - 128;
        Tap& tap = taps[static_cast<size_t>(i)];
        tap.first = std::clamp(fixed >> 8, 0, from - 1);
        tap.second = std::clamp((fixed >> 8) + 1, 0, from - 1);
        tap.weight = fixed & 255;
    }
    return taps;
}

// a + (b - a) * weight / 256, rounded half up (the shift of a negative product rounds towards minus infinity).
int Lerp(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

}  // namespace

MipLevel HalveImage(const std::uint8_t* rgba, int width, int height)
{
    MipLevel level{std::max(1, width / 2), std::max(1, height / 2), {}};
    level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
    const std::vector<Tap> columns = Taps(width, level.width);
    const std::vector<Tap> rows = Taps(height, level.height);
    auto texel = [&](int x, int y, int channel) {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(channel)];
    };
    std::uint8_t* out = level.rgba.data();
    for (const Tap& row : rows)
        for (const Tap& column : columns)
            for (int c = 0; c < 4; ++c) {
                // Along the row first, then between the two rows.
                const int upper = Lerp(texel(column.first, row.first, c), texel(column.second, row.first, c), column.weight);
                const int lower = Lerp(texel(column.first, row.second, c), texel(column.second, row.second, c), column.weight);
                *out++ = static_cast<std::uint8_t>(Lerp(upper, lower, row.weight));
            }
    return level;
}

std::vector<MipLevel> BuildMipChain(const std::uint8_t* rgba, int width, int height)
{
    std::vector<MipLevel> chain;
    if (width <= 0 || height <= 0)
        return chain;
    chain.reserve(static_cast<size_t>(std::bit_width(static_cast<unsigned>(std::max(width, height))) - 1));
    const std::uint8_t* above = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        chain.push_back(HalveImage(above, w, h));
        const MipLevel& level = chain.back();
        above = level.rgba.data();
        w = level.width;
        h = level.height;
    }
    return chain;
}

}  // namespace engine
