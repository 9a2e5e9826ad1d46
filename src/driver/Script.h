#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// One timed action of a headless script (one line of the file).
struct ScriptAction {
    enum class Kind { Wait, Click, Tap, Drag, Pinch, Wheel, Ads, Open, Focus, Quit, Kill } kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;        // Wait, Drag, Pinch
    std::string text;            // Click: node path; Ads: mode; Open: window class; Focus: "lost" or "gained"
    engine::Vec2 from, to;       // Tap: from; Drag: from -> to; Pinch: from = centre
    float startDistance = 0.0f;  // Pinch
    float endDistance = 0.0f;
    int notches = 0;             // Wheel: positive zooms out
};

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error;   // "line N: ..." when a line is bad
};

// Parses a script text: one action a line, "#" starts a comment, blank lines are skipped.
ScriptParse ParseScript(const std::string& text);
ScriptParse LoadScript(const std::filesystem::path& file);

}  // namespace driver
