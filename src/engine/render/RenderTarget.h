#pragma once

#include "engine/render/Gl.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// An offscreen framebuffer with colour and depth, for contexts without a window and for screenshots.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Makes (or remakes) the buffers; false after logging when the driver refuses.
    bool Create(int width, int height);
    void Bind() const;
    // Back to the window's own framebuffer.
    static void BindWindow();
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void Release();

    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

// Reads the bound framebuffer's pixels as RGBA rows from the top down, the way image files store them.
std::vector<std::uint8_t> ReadPixelsTopDown(int width, int height);

// Writes the bound framebuffer to a PNG file; false after logging when the file cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& png, int width, int height);

}  // namespace engine
