#include "engine/backend/OffscreenContext.h"
#include "engine/render/Gl.h"
#include "engine/render/MipChain.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::BuildMipChain;
using engine::HalveImage;
using engine::MipLevel;

// The same size and seed give the same bytes on every run, so a mismatch can be reproduced.
// Unsigned overflow wraps by definition, which the generator relies on.
std::vector<std::uint8_t> Noise(int width, int height, unsigned seed)
{
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (auto& value : rgba) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        value = static_cast<std::uint8_t>(seed >> 24);
    }
    return rgba;
}

TEST(MipChain, EvenSidesAverageTwoByTwoTexels)
{
    // Two texels in each of two rows become one: the mean of each channel, each halving rounding half up.
    const std::vector<std::uint8_t> rgba = {0, 10, 255, 255, 100, 20, 255, 255, 50, 30, 0, 255, 50, 41, 0, 255};
    const MipLevel level = HalveImage(rgba.data(), 2, 2);
    ASSERT_EQ(level.width, 1);
    ASSERT_EQ(level.height, 1);
    EXPECT_EQ(level.rgba, (std::vector<std::uint8_t>{50, 26, 128, 255}));
}

TEST(MipChain, ColoursAreWeightedByAlphaAndAlphaIsAveraged)
{
    // Alpha: 1.5 and 3.5 make 2 and 4, then 3. Red: 0 at alpha 1 and 100 at alpha 2 make 67 (not 50), 50 and
    // 50 make 50, then 67 at alpha 2 and 50 at alpha 4 make 56. Green: 17 and 36, then 30. Blue: 255 and 0,
    // then 85 (a third, where a plain average gives a half).
    const std::vector<std::uint8_t> rgba = {0, 10, 255, 1, 100, 20, 255, 2, 50, 30, 0, 3, 50, 40, 0, 4};
    EXPECT_EQ(HalveImage(rgba.data(), 2, 2).rgba, (std::vector<std::uint8_t>{56, 30, 85, 3}));
    // Where nothing has any alpha, the colours are averaged plainly.
    const std::vector<std::uint8_t> clear = {0, 10, 255, 0, 100, 20, 255, 0, 50, 30, 0, 0, 50, 40, 0, 0};
    EXPECT_EQ(HalveImage(clear.data(), 2, 2).rgba, (std::vector<std::uint8_t>{50, 25, 128, 0}));
}

// An opaque red square on transparent black, its edges off the grid of every smaller level: the texels that
// the square reaches keep its colour exactly, however little of it they hold.
TEST(MipChain, ASpriteOnTransparentBlackKeepsItsColourAtItsEdges)
{
    const int side = 40;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(side * side * 4), 0);
    for (int y = 7; y < 30; ++y)
        for (int x = 5; x < 27; ++x) {
            rgba[static_cast<size_t>(y * side + x) * 4] = 255;
            rgba[static_cast<size_t>(y * side + x) * 4 + 3] = 255;
        }
    int edges = 0;
    for (const MipLevel& level : BuildMipChain(rgba.data(), side, side))
        for (size_t i = 0; i < level.rgba.size(); i += 4) {
            const int alpha = level.rgba[i + 3];
            if (alpha == 0)
                continue;
            edges += alpha < 255 ? 1 : 0;
            ASSERT_EQ((std::vector<int>{level.rgba[i], level.rgba[i + 1], level.rgba[i + 2]}), (std::vector<int>{255, 0, 0}))
                << "texel " << i / 4 << " of the " << level.width << " x " << level.height << " level, alpha " << alpha;
        }
    EXPECT_GT(edges, 20);   // the edges were looked at, not only the square's inside
}

TEST(MipChain, AnOddSideSamplesAtTheCentreOfEachNewTexel)
{
    // Three texels in a row become one: its centre falls on the middle texel.
    const std::vector<std::uint8_t> rgba = {0, 0, 0, 255, 90, 90, 90, 255, 255, 255, 255, 255};
    EXPECT_EQ(HalveImage(rgba.data(), 3, 1).rgba, (std::vector<std::uint8_t>{90, 90, 90, 255}));
    // Five become two: centres at 0.75 and 3.25 texels, between texels 0 and 1 and between 3 and 4 (where the
    // red beside a transparent texel keeps its colour).
    const std::vector<std::uint8_t> row = {0,   0, 0, 255, 100, 100, 100, 255, 0, 0, 0, 255,
                                           200, 0, 0, 200, 0,   0,   0,   0};
    EXPECT_EQ(HalveImage(row.data(), 5, 1).rgba, (std::vector<std::uint8_t>{75, 75, 75, 255, 200, 0, 0, 150}));
}

TEST(MipChain, HalvesEverySideDownToOneTexel)
{
    const auto rgba = Noise(380, 86, 1);
    const std::vector<MipLevel> chain = BuildMipChain(rgba.data(), 380, 86);
    // Each side is halved rounding down (43 gives 21) but never falls below 1, so 5 x 1 goes on to
    // 2 x 1 and 1 x 1.
    const std::vector<std::pair<int, int>> sizes = {{190, 43}, {95, 21}, {47, 10}, {23, 5}, {11, 2},
                                                    {5, 1},    {2, 1},   {1, 1}};
    ASSERT_EQ(chain.size(), sizes.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].width, sizes[i].first) << "level " << i + 1;
        EXPECT_EQ(chain[i].height, sizes[i].second) << "level " << i + 1;
        EXPECT_EQ(chain[i].rgba.size(), static_cast<size_t>(sizes[i].first * sizes[i].second * 4));
    }
    // A single texel has nothing left to halve, and an image with an empty side has no levels.
    EXPECT_TRUE(BuildMipChain(rgba.data(), 1, 1).empty());
    EXPECT_TRUE(BuildMipChain(rgba.data(), 0, 4).empty());
}

TEST(MipChain, AFlatImageStaysFlatAtEveryLevel)
{
    // Sides of 37 and 12 bring both odd and even halvings into the chain. Weights that did not add
    // up to one would shift the colour, and the 255 would show any loss.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(37 * 12 * 4));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 7;
        rgba[i + 2] = 0;
        rgba[i + 3] = 255;
    }
    for (const MipLevel& level : BuildMipChain(rgba.data(), 37, 12))
        for (size_t i = 0; i < level.rgba.size(); i += 4)
            ASSERT_EQ((std::vector<std::uint8_t>(level.rgba.begin() + static_cast<long>(i),
                                                 level.rgba.begin() + static_cast<long>(i) + 4)),
                      (std::vector<std::uint8_t>{200, 7, 0, 255}))
                << level.width << " x " << level.height;
}

// An opaque image's levels must be the driver's own, so that opaque sprites drawn smaller than their image look
// exactly as they did with glGenerateMipmap. Another driver filters in its own way; there the levels must
// still agree closely. (Where alpha varies the colours are weighted by it, which the driver does not do.)
TEST(MipChain, MatchesTheLevelsTheDriverGenerates)
{
    engine::OffscreenContext* context = engine::OffscreenContext::Shared();
    if (!context)
        GTEST_SKIP() << "No OpenGL context: " << engine::OffscreenContext::FailureReason();
    ASSERT_TRUE(context->MakeCurrent());
    const bool llvmpipe = engine::Renderer::DeviceName().find("llvmpipe") != std::string::npos;
    const std::vector<std::pair<int, int>> sizes = {{8, 8}, {380, 86}, {43, 21}, {128, 128}, {5, 3}, {1, 7}};
    for (const auto& [width, height] : sizes) {
        auto rgba = Noise(width, height, static_cast<unsigned>(width * 31 + height));
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<MipLevel> chain = BuildMipChain(rgba.data(), width, height);
        int worst = 0;
        for (size_t i = 0; i < chain.size(); ++i) {
            std::vector<std::uint8_t> driver(chain[i].rgba.size());
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
            for (size_t j = 0; j < driver.size(); ++j)
                worst = std::max(worst, std::abs(int{driver[j]} - int{chain[i].rgba[j]}));
        }
        glDeleteTextures(1, &texture);
        EXPECT_LE(worst, llvmpipe ? 0 : 2) << width << " x " << height << " on " << engine::Renderer::DeviceName();
    }
}

}  // namespace
