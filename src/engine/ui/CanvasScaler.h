#pragma once

#include "engine/core/Platform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// The least height, in UI units, that the reference layout keeps inside the safe area: room for a 760-unit
// window centred between a bar along the top edge and a 190-unit panel along the bottom one.
constexpr float minimumLayoutHeight = 1160.0f;

// Where the UI's reference layout (referenceWidth units wide) sits on a screen. It is scaled so its width
// fills the safe area's width, unless that would leave less than minimumLayoutHeight units of safe height
// (landscape, a near-square window, a tablet): then it is scaled to that height instead and stands in a
// column centred in the safe area. The column always spans the safe area's full height, so whatever is
// anchored to its top and bottom edges meets those edges on every shape.
struct CanvasLayout {
    float scale = 1.0f;   // screen pixels per UI unit
    Vec2 screen;          // the whole screen in UI units
    Rect column;          // in UI units, origin at the screen's lower left; referenceWidth wide
};

CanvasLayout LayoutCanvas(int screenWidth, int screenHeight, const Insets& safeArea);
// On engine::Platform()'s screen and safe area.
CanvasLayout CurrentCanvasLayout();

}  // namespace engine
