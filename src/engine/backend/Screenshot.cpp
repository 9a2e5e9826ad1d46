/*
 * Draws the current world into a framebuffer of a requested size and passes the result on as
 * bytes, as a PNG or as a mere completed frame. The public functions differ only in the callback
 * they give to Draw, which picks the context, sizes the target, renders, runs the callback and
 * unbinds. The order matters because the callback reads whatever framebuffer is bound.
 */
#include "engine/backend/Screenshot.h"

#include "engine/backend/OffscreenContext.h"
#include "engine/backend/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int MAX_SIDE = 16384;

// The screen is the picture's size while it is drawn, so the camera and the UI lay out for it.
class ScreenSizeScope {
public:
    // The old size is saved in the initialisers, before the body overwrites it.
    ScreenSizeScope(int width, int height) : savedWidth(Platform().screenWidth), savedHeight(Platform().screenHeight)
    {
        Platform().screenWidth = width;
        Platform().screenHeight = height;
    }
    ~ScreenSizeScope()
    {
        Platform().screenWidth = savedWidth;
        Platform().screenHeight = savedHeight;
    }
    ScreenSizeScope(const ScreenSizeScope&) = delete;
    ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

private:
    int savedWidth;
    int savedHeight;
};

// Draws into an offscreen framebuffer, which stays bound for reading until `after` has run.
template <class After>
bool Draw(int width, int height, After after)
{
    // Checked before any context is made or framebuffer created.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        LogError("A screenshot of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels cannot be drawn (each side 1 to " + std::to_string(MAX_SIDE) + ")");
        return false;
    }
    Renderer* renderer = WindowRenderer();
    // With a game window, the framebuffer lives only for this call; otherwise the shared context's
    // own one is reused.
    RenderTarget windowTarget;
    RenderTarget* target = &windowTarget;
    if (!renderer) {
        OffscreenContext* offscreen = OffscreenContext::Shared();
        if (!offscreen || !offscreen->MakeCurrent()) {
            LogError("Nothing can be drawn: " + OffscreenContext::FailureReason());
            return false;
        }
        renderer = &offscreen->GetRenderer();
        target = &offscreen->Target();
    }
    if (!target->Create(width, height))
        return false;
    target->Bind();
    {
        // The inner block ends before the callback runs, so the real screen size is already back
        // while pixels are read or written.
        const ScreenSizeScope screen(width, height);
        renderer->DrawFrame(width, height);
    }
    const bool ok = after();
    // Runs whether or not the callback succeeded, so later drawing does not land in this
    // framebuffer.
    RenderTarget::BindWindow();
    return ok;
}

}  // namespace

bool RenderToPixels(int width, int height, std::vector<std::uint8_t>& rgba)
{
    return Draw(width, height, [&] {
        // Assigned only once the frame is drawn; if Draw fails earlier, the caller's vector keeps
        // its contents.
        rgba = ReadPixelsTopDown(width, height);
        return true;
    });
}

bool RenderToPng(const std::filesystem::path& png, int width, int height)
{
    return Draw(width, height, [&] { return WriteFramebufferPng(png, width, height); });
}

bool RenderOffscreenFrame(int width, int height)
{
    return Draw(width, height, [] {
        // GL calls may return before the work is done; waiting makes a timed call include the
        // drawing itself.
        Renderer::Finish();
        return true;
    });
}

std::string OffscreenUnavailableReason()
{
    return OffscreenContext::Shared() ? std::string() : OffscreenContext::FailureReason();
}

}  // namespace engine
