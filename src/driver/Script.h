#pragma once

#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// One timed action of a script (one line of the file). Input, Frames and Screen are the lines of a replay:
// one raw event for the input feed, frames at a given step, the screen's size; any script may use them.
struct ScriptAction {
    enum class Kind { Wait, Click, Tap, Drag, Pinch, Wheel, Ads, Open, Focus, Quit, Kill, Input, Frames, Screen };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;        // Wait, Drag, Pinch
    std::string text;            // Click: node path; Ads: mode; Open: window class; Focus: "lost" or "gained"
    engine::Vec2 from, to;       // Tap: from; Drag: from -> to; Pinch: from = centre
    float startDistance = 0.0f;  // Pinch
    float endDistance = 0.0f;
    int notches = 0;             // Wheel: positive zooms out
    engine::InputEvent input;    // Input
    long frames = 0;             // Frames
    std::optional<float> step;   // Frames: each frame's step in seconds; the runner's fixed step when absent
    int width = 0, height = 0;   // Screen: pixels
    engine::Insets safeArea;     // Screen: the unsafe margins in pixels
    float pixelRatio = 1.0f;     // Screen: pixels per point
};

// The words after "screen" that say the platform's screen as it stands: "W H", or "W H T R B L RATIO" when it
// has unsafe margins or more than one pixel a point.
std::string ScreenWords(int width, int height, const engine::Insets& safeArea, float pixelRatio);

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error;   // "line N: ..." when a line is bad
};

// Parses a script text: one action a line, "#" starts a comment, blank lines are skipped.
ScriptParse ParseScript(const std::string& text);
ScriptParse LoadScript(const std::filesystem::path& file);

}  // namespace driver
