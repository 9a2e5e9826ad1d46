#include "engine/backend/WebBackend.h"

#include "engine/backend/WebExchange.h"

#include "engine/backend/WebAudio.h"
#include "engine/backend/WheelNotchShare.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/Renderer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

constexpr const char* CANVAS = "#canvas";
constexpr float MAX_FRAME_TIME = 1.0f / 3.0f;   // a tab brought back from the background must not leap ahead
constexpr size_t KEPT_FRAMES = 600;

struct BrowserLoop {
    BrowserCallbacks callbacks;
    std::unique_ptr<Renderer> renderer;
    double lastTime = 0.0;
    bool stopRequested = false;
    bool hasFocus = true;
    std::vector<double> workMs;
    std::vector<double> stepMs;   // the part of workMs before the draw calls: the game's own step
    std::vector<double> intervalMs;
    double firstPictureMs = -1.0;
};

BrowserLoop& L()
{
    static BrowserLoop loop;
    return loop;
}

// The canvas's place on the page in CSS pixels and its drawable size, read fresh for every event: the page
// may have resized it since.
struct CanvasGeometry {
    double left = 0, top = 0, cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;
};

// The page's safe area in CSS pixels, side 0 to 3 = top, right, bottom, left (page.js keeps it current).
EM_JS(double, SafeAreaInset, (int side), {
    const a = Module.safeArea;
    if (!a)
        return 0;
    const v = [a.top, a.right, a.bottom, a.left][side];
    return Number.isFinite(v) && v > 0 ? v : 0;
});

EM_JS(double, CanvasClientLeft, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, CanvasClientTop, (), { return Module.canvas.getBoundingClientRect().top; });

CanvasGeometry Geometry()
{
    CanvasGeometry g;
    emscripten_get_element_css_size(CANVAS, &g.cssWidth, &g.cssHeight);
    emscripten_get_canvas_element_size(CANVAS, &g.width, &g.height);
    g.cssWidth = std::max(1.0, g.cssWidth);
    g.cssHeight = std::max(1.0, g.cssHeight);
    g.width = std::max(1, g.width);
    g.height = std::max(1, g.height);
    g.left = CanvasClientLeft();
    g.top = CanvasClientTop();
    return g;
}

// A point in the page's client coordinates (CSS pixels, top down) in drawable pixels, bottom up.
Vec2 FromClient(double clientX, double clientY, const CanvasGeometry& g)
{
    const double x = (clientX - g.left) * g.width / g.cssWidth;
    const double y = (clientY - g.top) * g.height / g.cssHeight;
    return {static_cast<float>(x), static_cast<float>(g.height - y)};
}

// The DOM numbers buttons left 0, middle 1, right 2; the model left 0, right 1, middle 2.
int ButtonOf(unsigned short domButton)
{
    switch (domButton) {
    case 1: return 2;
    case 2: return 1;
    default: return domButton;
    }
}

bool pressedOnCanvas = false;

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*)
{
    const Vec2 p = FromClient(static_cast<double>(e->clientX), static_cast<double>(e->clientY), Geometry());
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        pressedOnCanvas = true;
        InputFeed::MouseMove(p);
        InputFeed::MouseDown(ButtonOf(e->button), p);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (!pressedOnCanvas)
            return EM_FALSE;
        if (e->buttons == 0)
            pressedOnCanvas = false;
        InputFeed::MouseUp(ButtonOf(e->button), p);
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        InputFeed::MouseMove(p);
        return EM_FALSE;
    default:
        return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*)
{
    const CanvasGeometry g = Geometry();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        const Vec2 p = FromClient(static_cast<double>(t.clientX), static_cast<double>(t.clientY), g);
        const int id = static_cast<int>(t.identifier & 0x7FFFFFFF);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            InputFeed::TouchDown(id, p);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            InputFeed::TouchMove(id, p);
        else
            InputFeed::TouchUp(id, p);
    }
    return EM_TRUE;   // no scrolling, no page zoom, no mouse events made up from the fingers
}

// DOM wheel deltas (pixels, lines or pages; positive when scrolling down, the wheel turning towards the player)
// in whole notches: a mouse's notch is 100 pixels or 3 lines; a touchpad's small steps add up to notches.
WheelNotchShare wheelNotches;

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*)
{
    const double perNotch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    if (const int notches = wheelNotches.Add(e->deltaY / perNotch))
        InputFeed::Wheel(notches);
    return EM_TRUE;   // the wheel belongs to the game: the page neither scrolls nor zooms under it
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*)
{
    BrowserFocusChanged(!e->hidden);
    return EM_FALSE;
}

EM_JS(void, ListenForPageHide, (), {
    window.addEventListener('pagehide', function() { Module._yolk_focus(0); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) Module._yolk_focus(1); });
});

void ListenForInput()
{
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, OnTouch);
    emscripten_set_wheel_callback(CANVAS, nullptr, EM_TRUE, OnWheel);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    ListenForPageHide();
}

// The canvas's drawable size, its pixels per CSS pixel and the safe area in drawable pixels, for this frame.
void MeasureScreen()
{
    int width = 1, height = 1;
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    double cssWidth = 1.0, cssHeight = 1.0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    PlatformSettings& p = Platform();
    p.screenWidth = std::max(1, width);
    p.screenHeight = std::max(1, height);
    p.pixelRatio = static_cast<float>(static_cast<double>(p.screenWidth) / std::max(1.0, cssWidth));
    const auto inset = [&](int side) { return static_cast<float>(SafeAreaInset(side)) * p.pixelRatio; };
    p.safeArea = {inset(0), inset(1), inset(2), inset(3)};
}

void Keep(std::vector<double>& list, double value)
{
    if (list.size() == KEPT_FRAMES)
        list.erase(list.begin());
    list.push_back(value);
}

EM_BOOL Tick(double time, void*)
{
    BrowserLoop& loop = L();
    if (loop.stopRequested)
        return EM_FALSE;
    // A hidden page is paused: browsers slow its animation frames down rather than always stopping them.
    if (!loop.hasFocus)
        return EM_TRUE;
    const float dt = loop.lastTime > 0.0
                         ? std::min(MAX_FRAME_TIME, static_cast<float>((time - loop.lastTime) / 1000.0))
                         : 1.0f / 60.0f;
    if (loop.lastTime > 0.0)
        Keep(loop.intervalMs, time - loop.lastTime);
    loop.lastTime = time;

    const double begin = emscripten_get_now();
    MeasureScreen();
    if (loop.callbacks.frame)
        loop.callbacks.frame(dt);
    const double stepped = emscripten_get_now();
    // The draw calls may wait on the GPU process (the software rasteriser) when it is behind: measured apart.
    loop.renderer->DrawFrame(Platform().screenWidth, Platform().screenHeight);
    const double end = emscripten_get_now();
    Keep(loop.workMs, end - begin);
    Keep(loop.stepMs, stepped - begin);
    if (loop.firstPictureMs < 0.0)
        loop.firstPictureMs = end;   // emscripten_get_now is performance.now(): from the navigation's start
    return loop.stopRequested ? EM_FALSE : EM_TRUE;
}

}  // namespace

bool StartBrowserLoop(BrowserCallbacks callbacks)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;   // as the desktop window: no multisampling
    attributes.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        LogError("This browser gives no WebGL 2 context; the game needs WebGL 2");
        return false;
    }
    BrowserLoop& loop = L();
    loop.callbacks = std::move(callbacks);
    loop.renderer = std::make_unique<Renderer>();
    if (!loop.renderer->Init()) {
        LogError("The renderer could not start on the page's canvas");
        return false;
    }
    Platform().backend = "Browser";
    LogInfo("Browser canvas, " + Renderer::DeviceName());
    ListenForInput();
    StartBrowserAudio();
    emscripten_request_animation_frame_loop(Tick, nullptr);
    return true;
}

void StopBrowserLoop() { L().stopRequested = true; }

void BrowserFocusChanged(bool hasFocus)
{
    BrowserLoop& loop = L();
    if (hasFocus == loop.hasFocus || loop.stopRequested)   // a game that has quit has saved for the last time
        return;
    loop.hasFocus = hasFocus;
    if (!hasFocus) {
        // The releases of whatever is held will not come while the page is away.
        InputFeed::CancelAll();
        pressedOnCanvas = false;
    } else {
        loop.lastTime = 0.0;   // the hidden time is no frame time
    }
    if (loop.callbacks.focus)
        loop.callbacks.focus(hasFocus);
}

void OfferDownload(const std::string& fileName, const std::string& text)
{
    DownloadFile(fileName, "text/plain", text);
}

std::string BrowserFrameTimes()
{
    const BrowserLoop& loop = L();
    const nlohmann::json times = {{"frames", loop.workMs.size()},
                                  {"workMs", loop.workMs},
                                  {"stepMs", loop.stepMs},
                                  {"intervalMs", loop.intervalMs},
                                  {"firstPictureMs", loop.firstPictureMs}};
    return times.dump();
}

}  // namespace engine
