#pragma once

#include <memory>
#include <string>

namespace engine {

class Renderer;
class RenderTarget;

// An OpenGL 3.3 core context without a window, for screenshots, tests and benchmarks: Mesa's surfaceless
// EGL first, else a hidden SDL window (on the display's video driver when there is a display, else SDL's
// "offscreen" driver). SDL's "dummy" driver has no OpenGL, so it is never tried. Made on first use and kept
// for the rest of the process, with its own renderer and framebuffer.
class OffscreenContext {
public:
    // Null when no context can be had (the reason is logged once and kept in FailureReason()).
    static OffscreenContext* Shared();
    static const std::string& FailureReason();

    OffscreenContext();   // an empty shell; Shared() makes the working one
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    bool MakeCurrent();
    Renderer& GetRenderer() { return *renderer; }
    RenderTarget& Target() { return *target; }
    // Which way the context was made and what draws it ("EGL surfaceless, llvmpipe ...").
    const std::string& Description() const { return description; }

private:
    bool CreateEgl(std::string& why);
    bool CreateSdl(const char* driver, std::string& why);
    bool FinishSetUp(std::string& why);

    struct Egl;
    std::unique_ptr<Egl> egl;
    void* sdlWindow = nullptr;
    void* sdlContext = nullptr;
    bool sdlVideo = false;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::string description;
};

}  // namespace engine
