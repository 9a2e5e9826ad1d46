#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Renders the current world into `width` x `height` pixels and writes them as a PNG. It draws in the game
// window's context while one runs, else in the shared offscreen context (made on first use; no display
// needed). engine::Platform()'s screen size is that size while drawing and restored after. False after
// logging when nothing can be drawn or written.
bool RenderToPng(const std::filesystem::path& png, int width, int height);

// The same frame as RGBA bytes, rows from the top down.
bool RenderToPixels(int width, int height, std::vector<std::uint8_t>& rgba);

// Draws one frame offscreen and waits for it to finish, reading nothing back (for benchmarks).
bool RenderOffscreenFrame(int width, int height);

// Why no offscreen context can be had, or empty when one can (tries to make it).
std::string OffscreenUnavailableReason();

}  // namespace engine
