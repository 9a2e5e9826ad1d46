#pragma once

#include <functional>
#include <string>

namespace engine {

class Renderer;

// The browser's frame loop, the counterpart of RunWindow: a WebGL 2 context on the page's canvas ("#canvas",
// sized by the page at the device pixel ratio), pointer input from html5.h (mouse on the canvas, with moves
// and releases followed outside it; every finger of a touch screen) into InputFeed in drawable pixels with
// the origin at the bottom left, and the page's focus (visibilitychange, pagehide) as the game's focus. Each
// animation frame: engine::Platform() gets the canvas's drawable size, its pixels per CSS pixel and the page's
// safe area (Module.safeArea, CSS pixels, kept by page.js) in drawable pixels; then `frame(dt)` with the real
// frame time (at most 1/3 s), then the renderer draws. While the page is hidden nothing steps or draws. It
// returns at once; the browser calls the loop from then on. False after logging when no WebGL 2 context can be
// made.
struct BrowserCallbacks {
    std::function<void(float dt)> frame;
    std::function<void(bool hasFocus)> focus;
};
bool StartBrowserLoop(BrowserCallbacks callbacks);

// Stops the loop after the current frame (a scripted quit).
void StopBrowserLoop();

// The page's focus changed (its own pagehide/pageshow listeners call this too).
void BrowserFocusChanged(bool hasFocus);

// Offers `text` to the player as a file download named `fileName` (the browser asks where, or saves it to the
// downloads folder); nothing leaves the device.
void OfferDownload(const std::string& fileName, const std::string& text);

// Frame timings of the last frames, as JSON: {"frames": N, "workMs": [...], "intervalMs": [...],
// "firstPictureMs": ms since the page's navigation began}; work is the game step plus the draw calls.
std::string BrowserFrameTimes();

}  // namespace engine
