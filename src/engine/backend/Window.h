#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Renderer;

struct WindowOptions {
    std::string title = "Yolkworks";
    // The window opens in this shape, as large as fits the display (at most this size), and can be resized.
    int referenceWidth = 750;
    int referenceHeight = 1334;
    // Close by itself once the frames have been given this many seconds; runs until closed when absent.
    std::optional<double> seconds;
    // While this answers false, the player's pointer input and focus changes are dropped (a script or a
    // replay is playing the game); closing the window still closes it. Empty: the player always plays.
    std::function<bool()> playerInput;
    // The game's screen size is the game's own (a replay sets the recorded one): the window leaves
    // engine::Platform()'s size alone and shows the frame scaled to its own drawable size.
    bool gameSetsScreen = false;
};

// What a window run measured: each frame's work (the game's frame, drawing it and showing it, without the
// wait for the next) and when the first picture was shown.
struct WindowStats {
    std::vector<double> frameMs;
    std::optional<std::chrono::steady_clock::time_point> firstPicture;
};

// Opens the game window (OpenGL 3.3 core through SDL2) and runs the frame loop until the window is closed,
// `seconds` have passed or CloseWindow() is called. Each loop: the pending SDL events (pointer input goes to
// InputFeed in drawable pixels, origin at the bottom left; focus changes call `focus`), then `frame(dt)` with
// the real frame time (at most 1/3 s), then the renderer draws the current world and the frame is shown.
// engine::Platform() gets the drawable size every frame and the backend "Window"; its vSyncCount picks the
// swap interval. Closing calls `quit` once, before the window goes. Returns 0, or 1 after logging when no
// window or context can be made. `stats`, when given, receives the frame times and the first picture's time.
int RunWindow(const WindowOptions& options, const std::function<void(float dt)>& frame,
              const std::function<void(bool hasFocus)>& focus, const std::function<void()>& quit,
              WindowStats* stats = nullptr);

// Ends RunWindow's loop after the current frame (a scripted quit, for one).
void CloseWindow();

// The running window's renderer, whose context is current; null when no window runs.
Renderer* WindowRenderer();

}  // namespace engine
