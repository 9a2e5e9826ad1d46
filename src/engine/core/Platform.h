#pragma once

#include <string>

namespace engine {

// How far in from each edge of the screen (pixels) the part lies that a notch, rounded corners or a system bar
// may cover.
struct Insets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
    bool operator==(const Insets&) const = default;
};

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
    // Drawable pixels per CSS pixel of the page (per window point on a desktop): touch sizes are measured in
    // those points.
    float pixelRatio = 1.0f;
    // The screen's unsafe margins, in drawable pixels; the backend hands them in.
    Insets safeArea;
};

PlatformSettings& Platform();

// Fixes number formatting and parsing to "." decimals with "," groups on every thread, whatever the
// device locale says.
void SetCulture(const std::string& name);

}  // namespace engine
