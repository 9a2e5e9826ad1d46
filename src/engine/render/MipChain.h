#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The smaller levels of an RGBA8 image (rows from the top down), worked out on the CPU. A software OpenGL
// driver builds mipmaps with a blit whose shaders it compiles on first use, which cost the first picture over
// 100 ms; halving a sprite here takes microseconds. Each level halves the one above, an odd side rounding
// down and never below one texel, and every texel is the linear filter of the level above at its centre, as
// a blit to half size samples it (a 2 x 2 average for even sides). The filter works in 1/256ths the way
// Mesa's llvmpipe does, so an opaque image's levels are the very bytes its glGenerateMipmap gives. Unlike the
// driver's, the colours are weighted by alpha: the transparent black around a sprite would otherwise darken
// its edges at every smaller level (by 30 to 45 % from the second level down on the game's sprites). Alpha
// itself is the plain filter, as the driver's.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The levels below the base down to 1 x 1, largest first; empty for a 1 x 1 or empty image.
std::vector<MipLevel> BuildMipChain(const std::uint8_t* rgba, int width, int height);
// The next level of `rgba`, (max(1, width / 2), max(1, height / 2)) texels.
MipLevel HalveImage(const std::uint8_t* rgba, int width, int height);

}  // namespace engine
