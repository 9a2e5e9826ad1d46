#pragma once

#include <string>

namespace engine {

// Application settings the game asks of the platform; the window backend applies them when it starts.
struct PlatformSettings {
    bool screenNeverSleeps = false;
    int vSyncCount = 0;
    std::string culture = "C";
    // "Headless", "Window" or "Browser": what the game runs in.
    std::string backend = "Headless";
    // The drawable size in pixels; screen points have their origin at the bottom left.
    int screenWidth = 750;
    int screenHeight = 1334;
};

PlatformSettings& Platform();

// Fixes number formatting and parsing to "." decimals with "," groups on every thread, whatever the
// device locale says.
void SetCulture(const std::string& name);

}  // namespace engine
