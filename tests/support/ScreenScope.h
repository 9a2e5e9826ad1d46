#pragma once

#include "engine/core/Platform.h"

#include <string>
#include <utility>

namespace testing_support {

// A screen the game runs on: its drawable size, its unsafe margins and its pixels per CSS pixel.
struct ScreenShape {
    ScreenShape(std::string shapeName, int w, int h, engine::Insets insets = {}, float ratio = 1.0f)
        : name(std::move(shapeName)), width(w), height(h), safeArea(insets), pixelRatio(ratio)
    {
    }

    std::string name;
    int width;
    int height;
    engine::Insets safeArea;
    float pixelRatio;
};

// The reference screen and the phones, tablets and landscape screens the game must fit, in CSS pixels.
inline const ScreenShape REFERENCE_SCREEN{"Reference750x1334", 750, 1334};
inline const ScreenShape SCREEN_SHAPES[] = {
    REFERENCE_SCREEN,
    {"Phone360x640", 360, 640},         {"Phone390x844", 390, 844},         {"Phone412x915", 412, 915},
    {"Phone430x932", 430, 932},         {"Tablet768x1024", 768, 1024},      {"Tablet1024x1366", 1024, 1366},
    {"Landscape844x390", 844, 390},     {"Landscape1280x720", 1280, 720},
};

// Puts a screen in engine::Platform() while it lives and the previous one back after.
class ScreenScope {
public:
    explicit ScreenScope(const ScreenShape& shape) : saved(engine::Platform()) { Use(shape); }
    ~ScreenScope()
    {
        engine::PlatformSettings& p = engine::Platform();
        p.screenWidth = saved.screenWidth;
        p.screenHeight = saved.screenHeight;
        p.safeArea = saved.safeArea;
        p.pixelRatio = saved.pixelRatio;
    }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

    static void Use(const ScreenShape& shape)
    {
        engine::PlatformSettings& p = engine::Platform();
        p.screenWidth = shape.width;
        p.screenHeight = shape.height;
        p.safeArea = shape.safeArea;
        p.pixelRatio = shape.pixelRatio;
    }

private:
    engine::PlatformSettings saved;
};

}  // namespace testing_support
