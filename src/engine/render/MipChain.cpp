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

// One colour channel between two texels, each weighted by its alpha as well as by the filter (premultiplied,
// filtered, divided again): a transparent texel's colour counts for nothing, so a sprite's edge keeps its
// colour instead of taking on the black of the transparent texels around it. Texels of equal alpha give
// Lerp to the bit; where neither side has any weight, the colours are filtered plainly.
int AlphaWeightedLerp(int a, int alphaA, int b, int alphaB, int weight)
{
    const int weightA = alphaA * (256 - weight);
    const int weightB = alphaB * weight;
    const int total = weightA + weightB;
    if (total == 0)
        return Lerp(a, b, weight);
    return (2 * (a * weightA + b * weightB) + total) / (2 * total);   // rounded half up, all terms positive
}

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
    constexpr int ALPHA = 3;
    std::uint8_t* out = level.rgba.data();
    for (const Tap& row : rows)
        for (const Tap& column : columns) {
            // Along the row first, then between the two rows; alpha is filtered plainly, and weights the colour.
            const int upperLeftAlpha = texel(column.first, row.first, ALPHA);
            const int upperRightAlpha = texel(column.second, row.first, ALPHA);
            const int lowerLeftAlpha = texel(column.first, row.second, ALPHA);
            const int lowerRightAlpha = texel(column.second, row.second, ALPHA);
            const int upperAlpha = Lerp(upperLeftAlpha, upperRightAlpha, column.weight);
            const int lowerAlpha = Lerp(lowerLeftAlpha, lowerRightAlpha, column.weight);
            for (int c = 0; c < ALPHA; ++c) {
                const int upper = AlphaWeightedLerp(texel(column.first, row.first, c), upperLeftAlpha,
                                                    texel(column.second, row.first, c), upperRightAlpha, column.weight);
                const int lower = AlphaWeightedLerp(texel(column.first, row.second, c), lowerLeftAlpha,
                                                    texel(column.second, row.second, c), lowerRightAlpha, column.weight);
                *out++ = static_cast<std::uint8_t>(AlphaWeightedLerp(upper, upperAlpha, lower, lowerAlpha, row.weight));
            }
            *out++ = static_cast<std::uint8_t>(Lerp(upperAlpha, lowerAlpha, row.weight));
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
