#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ParticlePass;
class ShapePass;
class UiPass;

// What one frame handed to OpenGL, for benchmarks and tests: a software renderer pays for every call and
// every triangle, so these counts explain most of a frame's time.
struct FrameStats {
    int shapesDrawn = 0;         // shapes inside the view (all of them when culling is off)
    int shapeDrawCalls = 0;
    int shapeTriangles = 0;      // submitted, before the back faces are culled
    int uiQuads = 0;             // world-space and screen-space canvases
    int uiDrawCalls = 0;
    int particleDrawCalls = 0;   // world and screen together
    // Fragments that passed the depth test and were shaded, by pass: counted only while CountFragments()
    // is on (and not in a browser, whose OpenGL ES has no such count), else -1.
    long shapeFragments = -1;
    long particleFragments = -1;
    long uiFragments = -1;
};

// Draws the current world into the bound framebuffer: clear with the main camera's background colour, the
// shapes the orthographic camera sees (the rest are skipped), the world's particles, the world-space
// canvases, the screen-space canvases by sorting order, then the particles on screen canvases. It needs a current OpenGL context from Init to destruction; buffers are kept between frames, so a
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
    // The frame laid out for a screen of width x height pixels, shown scaled into a viewport of another size
    // (a window showing a replay at the recorded screen's size).
    void DrawFrame(int width, int height, int viewportWidth, int viewportHeight);

    // What draws: the OpenGL renderer and version strings of the current context.
    static std::string DeviceName();
    // Whether a GL_RENDERER string names a rasteriser that runs on the processor (Mesa's llvmpipe and
    // softpipe, SwiftShader).
    static bool IsSoftwareRenderer(std::string_view rendererName);
    // Waits until everything drawn so far is finished (for timing).
    static void Finish();

    // The TrueType file of every label; DejaVu Sans unless changed before Init.
    static std::filesystem::path& FontPath();
    // Whether shapes outside the camera's view are skipped (true; false draws all, for comparisons).
    static bool& CullOffScreen();
    // Whether a frame counts its fragments into FrameStats (false). Each count waits for the pass to finish
    // drawing, so a counted frame is no use for timing.
    static bool& CountFragments();

    const FrameStats& LastFrame() const { return stats; }
    int ShapesDrawn() const { return stats.shapesDrawn; }
    int ParticleDrawCalls() const { return stats.particleDrawCalls; }

private:
    void CountUiAndParticles(int worldParticleCalls);

    std::unique_ptr<ShapePass> shapes;
    std::unique_ptr<ParticlePass> particles;
    std::unique_ptr<UiPass> ui;
    FrameStats stats;
    bool softwareRenderer = false;
};

}  // namespace engine
