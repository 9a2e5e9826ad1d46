#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class ShapePass;
class UiPass;

// Draws the current world into the bound framebuffer: clear with the main camera's background colour, the
// shapes through the orthographic camera, the world-space canvases, then the screen-space canvases by sorting
// order. It needs a current OpenGL context from Init to destruction; buffers are kept between frames, so a
// warmed-up frame allocates nothing.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Compiles the shaders and makes the buffers; false after logging when the context cannot.
    bool Init();
    void DrawFrame(int width, int height);

    // What draws: the OpenGL renderer and version strings of the current context.
    static std::string DeviceName();
    // Waits until everything drawn so far is finished (for timing).
    static void Finish();

    // The TrueType file of every label; DejaVu Sans unless changed before Init.
    static std::filesystem::path& FontPath();

private:
    std::unique_ptr<ShapePass> shapes;
    std::unique_ptr<UiPass> ui;
};

}  // namespace engine
