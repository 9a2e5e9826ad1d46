/*
 * Opens an SDL window with an OpenGL context and runs the game's frame loop in it until the window
 * closes, CloseWindow is called or the time limit is reached. Each turn pumps events into
 * InputFeed and the focus callback, measures the window, steps the game, draws and swaps, then
 * works out the next frame time. SdlSession owns the window, context and renderer, and `running`
 * lends the renderer to WindowRenderer while the session lives.
 */
#include "engine/backend/Window.h"

#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlClipboard.h"
#include "engine/backend/SdlEvents.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr float MAX_FRAME_TIME = 1.0f / 3.0f;   // a stall (a dragged window) must not leap the game ahead
// The first frame's dt, and the shortest frame when the swap interval does not work.
constexpr double FALLBACK_FRAME_SECONDS = 1.0 / 60.0;

// Borrowed from the session, which owns the renderer and clears this pointer when it ends.
Renderer* running = nullptr;
// Looked at between frames, so a frame that asks to close is still drawn.
bool closeRequested = false;

// The window and its context, released in the right order whichever way RunWindow leaves.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    // Set once the video subsystem has started, so that SDL_QuitSubSystem is called only to match
    // a successful start.
    bool video = false;

    ~SdlSession()
    {
        // Cleared first, so WindowRenderer cannot hand out a renderer that is being destroyed.
        running = nullptr;
        renderer.reset();   // while the context is current
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Shrinks the reference size to fit 92% of the first display's usable area, keeping its shape and
// never enlarging it. A 1080 x 1920 reference on a usable 1920 x 1040 gives min(1, 956.8 / 1920,
// 1766.4 / 1080) = 0.498, so 538 x 957. If the display reports no usable area, the scale stays 1.
void InitialSize(const WindowOptions& options, int& width, int& height)
{
    double scale = 1.0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0, 0.92 * usable.h / options.referenceHeight, 0.92 * usable.w / options.referenceWidth});
    width = std::max(1, static_cast<int>(std::lround(options.referenceWidth * scale)));
    height = std::max(1, static_cast<int>(std::lround(options.referenceHeight * scale)));
}

// Fills the session step by step. On failure it returns false and leaves what was already made to
// the session's destructor, which skips the members still null.
bool Open(const WindowOptions& options, SdlSession& s)
{
    // The input model maps fingers to the mouse itself; SDL's own synthesis would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("Could not start SDL video: ") + SDL_GetError() + " (is there a display? try --headless)");
        return false;
    }
    s.video = true;
    // These attributes shape windows and contexts made afterwards, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int width = 0, height = 0;
    InitialSize(options, width, height);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        LogError(std::string("Could not open the game window: ") + SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        LogError(std::string("Could not make an OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    // SDL_GL_CreateContext has made the context current, which the renderer needs before Init.
    s.renderer = std::make_unique<Renderer>();
    if (!s.renderer->Init()) {
        LogError("The renderer could not start in the game window");
        return false;
    }
    LogInfo("Window " + std::to_string(width) + " x " + std::to_string(height) + ", " + Renderer::DeviceName());
    return true;
}

// Sizes are held to at least 1, so a window reporting zero cannot cause a division by zero. With
// `setsScreen` the result also goes to Platform(): 1600 drawable pixels across 800 window points
// give a pixelRatio of 2.
PointerMapping Measure(SDL_Window* window, bool setsScreen)
{
    PointerMapping m;
    SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(window, &m.drawableWidth, &m.drawableHeight);
    m.windowWidth = std::max(1, m.windowWidth);
    m.windowHeight = std::max(1, m.windowHeight);
    m.drawableWidth = std::max(1, m.drawableWidth);
    m.drawableHeight = std::max(1, m.drawableHeight);
    if (setsScreen) {
        Platform().screenWidth = m.drawableWidth;
        Platform().screenHeight = m.drawableHeight;
        // A high-density display draws more pixels than the window has points; touch sizes count in points.
        Platform().pixelRatio = static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth);
    }
    return m;
}

// Returns false once the window is to close.
bool PumpEvents(SDL_Window* window, PointerMapping& mapping, const std::function<void(bool)>& focus,
                const WindowOptions& options)
{
    const std::function<bool()>& playerInput = options.playerInput;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Asked again for each event, since handling one may change the answer; an empty
        // playerInput counts as yes. While the answer is no, pointer and focus events are dropped,
        // but quitting and resizing still work.
        const bool playerPlays = !playerInput || playerInput();
        if (!playerPlays && IsPointerEvent(event))
            continue;
        if (FeedPointerEvent(event, mapping))
            continue;
        const WindowSignal signal = SignalOf(event);
        if (!playerPlays && (signal == WindowSignal::FocusLost || signal == WindowSignal::FocusGained))
            continue;
        switch (signal) {
        // Leaves only the switch: the rest of the queue is still handled before the loop ends.
        case WindowSignal::Quit: open = false; break;
        case WindowSignal::FocusLost:
            // The releases of whatever is held will not come while another window has the pointer.
            InputFeed::CancelAll();
            if (focus)
                focus(false);
            break;
        case WindowSignal::FocusGained:
            if (focus)
                focus(true);
            break;
        // Measured at once, so pointer events later in the same queue are mapped with the new
        // size.
        case WindowSignal::Resized: mapping = Measure(window, !options.gameSetsScreen); break;
        case WindowSignal::None: break;
        }
    }
    return open;
}

}  // namespace

void CloseWindow() { closeRequested = true; }

Renderer* WindowRenderer() { return running; }

// Returns 1 without calling `frame` or `quit` when the window cannot be opened, and 0 after the
// loop has ended.
int RunWindow(const WindowOptions& options, const std::function<void(float dt)>& frame,
              const std::function<void(bool hasFocus)>& focus, const std::function<void()>& quit, WindowStats* stats)
{
    // Declared before the audio and clipboard, so it is destroyed after them and SDL video
    // outlives both.
    SdlSession session;
    if (!Open(options, session))
        return 1;
    running = session.renderer.get();
    closeRequested = false;
    SdlAudio audio;
    audio.Open();
    const SdlClipboard clipboard;
    Platform().backend = "Window";
    if (Platform().screenNeverSleeps)
        SDL_DisableScreenSaver();

    // Matches neither 0 nor 1, so the first turn always sets the swap interval.
    int swapInterval = -1;
    bool swapHonoured = false;
    PointerMapping mapping = Measure(session.window, !options.gameSetsScreen);
    // Seconds per counter step, which turns counter differences into seconds.
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    float dt = static_cast<float>(FALLBACK_FRAME_SECONDS);
    while (!closeRequested && PumpEvents(session.window, mapping, focus, options)) {
        const int wanted = Platform().vSyncCount > 0 ? 1 : 0;
        if (wanted != swapInterval) {
            swapInterval = wanted;
            swapHonoured = SDL_GL_SetSwapInterval(wanted) == 0;
        }
        mapping = Measure(session.window, !options.gameSetsScreen);
        const auto work = std::chrono::steady_clock::now();
        if (frame)
            frame(dt);
        // When the game sets the screen size, the renderer gets that size and the window's
        // drawable size separately; otherwise the two are the same.
        if (options.gameSetsScreen)
            session.renderer->DrawFrame(Platform().screenWidth, Platform().screenHeight, mapping.drawableWidth,
                                        mapping.drawableHeight);
        else
            session.renderer->DrawFrame(mapping.drawableWidth, mapping.drawableHeight);
        SDL_GL_SwapWindow(session.window);
        if (stats) {
            const auto shown = std::chrono::steady_clock::now();
            // Covers the game step, the drawing and the swap, so any wait for the display inside
            // the swap counts too.
            stats->frameMs.push_back(std::chrono::duration<double, std::milli>(shown - work).count());
            if (!stats->firstPicture)
                stats->firstPicture = shown;
        }
        // Sums the capped frame times: a stall of 2 seconds adds only a third of a second towards
        // options.seconds.
        elapsed += dt;
        if (options.seconds && elapsed >= *options.seconds)
            break;

        Uint64 now = SDL_GetPerformanceCounter();
        // Without a working swap interval the loop would spin; hold it near 60 frames a second instead.
        if (swapInterval > 0 && !swapHonoured) {
            // A frame that took 5 ms leaves 11.67 ms, which the cast cuts to an 11 ms delay. With
            // vertical sync turned off, this wait is skipped and the loop runs unpaced.
            const double spent = static_cast<double>(now - last) * tick;
            if (spent < FALLBACK_FRAME_SECONDS)
                SDL_Delay(static_cast<Uint32>((FALLBACK_FRAME_SECONDS - spent) * 1000.0));
            // Read again so that dt includes the wait.
            now = SDL_GetPerformanceCounter();
        }
        dt = std::min(MAX_FRAME_TIME, static_cast<float>(static_cast<double>(now - last) * tick));
        last = now;
    }
    // Runs while the window, renderer and audio still exist; they are released when the function
    // returns.
    if (quit)
        quit();
    return 0;
}

}  // namespace engine
