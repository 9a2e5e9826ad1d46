/*
 * Builds one windowless OpenGL context per process and ties the lifetime of its renderer and
 * framebuffer to it. Shared tries EGL, then SDL, each on a fresh object: a Create step makes the
 * context current, and FinishSetUp then starts the renderer in it. Both steps report a failure
 * through a string, and the two reasons are joined in Failure when neither way works. The
 * destructor copes with an object abandoned at any stage, because each handle is recorded as soon
 * as it exists.
 */
#include "engine/backend/OffscreenContext.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTarget.h"

// Must come before the EGL headers: it keeps them from pulling in Xlib, whose macros clash with
// ordinary names.
#define EGL_NO_X11 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstdlib>

namespace engine {

// Defined here so that the header needs no EGL types.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

std::string& Failure()
{
    // Stays empty until both ways have failed in Shared.
    static std::string reason;
    return reason;
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

OffscreenContext* OffscreenContext::Shared()
{
    static std::unique_ptr<OffscreenContext> shared;
    static bool tried = false;
    // The outcome is settled once: after a failure later calls return null at once, without trying
    // or logging again.
    if (tried)
        return shared.get();
    tried = true;
    auto made = std::make_unique<OffscreenContext>();
    std::string eglWhy, sdlWhy;
    if (made->CreateEgl(eglWhy) && made->FinishSetUp(eglWhy)) {
        shared = std::move(made);
        return shared.get();
    }
    // The assignment destroys the failed EGL attempt, so its context is released before SDL makes
    // another.
    made = std::make_unique<OffscreenContext>();
    const char* driver = HasDisplay() ? nullptr : "offscreen";
    if (made->CreateSdl(driver, sdlWhy) && made->FinishSetUp(sdlWhy)) {
        shared = std::move(made);
        return shared.get();
    }
    Failure() = "no offscreen OpenGL context: EGL surfaceless: " + eglWhy + "; SDL " +
                (driver ? std::string(driver) : std::string("window")) + ": " + sdlWhy;
    LogError("Rendering is off: " + Failure());
    return nullptr;
}

const std::string& OffscreenContext::FailureReason() { return Failure(); }

OffscreenContext::OffscreenContext() : egl(std::make_unique<Egl>()) {}

OffscreenContext::~OffscreenContext()
{
    // GL objects go while their context is still current.
    if ((egl->context != EGL_NO_CONTEXT || sdlContext) && MakeCurrent()) {
        target.reset();
        renderer.reset();
    }
    if (egl->display != EGL_NO_DISPLAY) {
        // EGL puts off destroying a context that is current, so it is unbound first.
        eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (egl->context != EGL_NO_CONTEXT)
            eglDestroyContext(egl->display, egl->context);
        // The display stays initialised: EGL keeps one per process anyway, and terminating it at exit unloads
        // Mesa's driver in a way LeakSanitizer reports as leaks.
    }
    // SDL parts go in the reverse order of their making: context, window, then the video
    // subsystem.
    if (sdlContext)
        SDL_GL_DeleteContext(sdlContext);
    if (sdlWindow)
        SDL_DestroyWindow(static_cast<SDL_Window*>(sdlWindow));
    if (sdlVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenContext::CreateEgl(std::string& why)
{
    // Asking without a display returns the client extensions; the result is null where EGL does
    // not support that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || std::string_view(extensions).find("EGL_MESA_platform_surfaceless") == std::string_view::npos) {
        why = "the EGL client has no EGL_MESA_platform_surfaceless";
        return false;
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    egl->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (egl->display == EGL_NO_DISPLAY || !eglInitialize(egl->display, &major, &minor)) {
        why = "eglInitialize failed";
        // Resetting the display tells the destructor that there is nothing to unbind or destroy.
        egl->display = EGL_NO_DISPLAY;
        return false;
    }
    // EGL starts out bound to OpenGL ES, and the bound API decides what kind of context
    // eglCreateContext makes, so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        why = "the EGL display has no desktop OpenGL";
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // If no config matches, count stays 0 and the context is requested without one.
    eglChooseConfig(egl->display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // Surfaceless contexts need no config where EGL_KHR_no_config_context is offered.
    egl->context = eglCreateContext(egl->display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    contextAttributes);
    if (egl->context == EGL_NO_CONTEXT) {
        why = "no OpenGL 3.3 core context (EGL error " + std::to_string(eglGetError()) + ")";
        return false;
    }
    if (!MakeCurrent()) {
        why = "eglMakeCurrent without a surface failed";
        return false;
    }
    description = "EGL surfaceless";
    return true;
}

bool OffscreenContext::CreateSdl(const char* driver, std::string& why)
{
    // SDL reads the hint when the video subsystem starts, so it must be set before that. A null
    // driver leaves the choice to SDL.
    if (driver)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Recorded at once, so that the destructor balances the start even if the window or the
    // context fails below.
    sdlVideo = true;
    // The attributes apply to what is created after them, so they precede the window and the
    // context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The tiny size does not limit pictures, which are drawn into the RenderTarget.
    SDL_Window* window = SDL_CreateWindow("Yolkworks offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        why = SDL_GetError();
        return false;
    }
    sdlWindow = window;
    sdlContext = SDL_GL_CreateContext(window);
    if (!sdlContext) {
        why = SDL_GetError();
        return false;
    }
    description = std::string("SDL hidden window (") + SDL_GetCurrentVideoDriver() + ")";
    return MakeCurrent();
}

bool OffscreenContext::FinishSetUp(std::string& why)
{
    renderer = std::make_unique<Renderer>();
    target = std::make_unique<RenderTarget>();
    // Needs a current context, which is why Shared calls this only after CreateEgl or CreateSdl
    // has succeeded.
    if (!renderer->Init()) {
        why = "the renderer could not start (see the errors above)";
        return false;
    }
    description += ", " + Renderer::DeviceName();
    return true;
}

bool OffscreenContext::MakeCurrent()
{
    // An object made by Shared holds at most one of the two contexts; a shell with neither returns
    // false.
    if (egl->context != EGL_NO_CONTEXT)
        return eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context) == EGL_TRUE;
    if (sdlContext)
        return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(sdlWindow), sdlContext) == 0;
    return false;
}

}  // namespace engine
