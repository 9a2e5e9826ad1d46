#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

#include <array>
#include <optional>

namespace engine {

class Canvas;

// The rectangle of a UI node, laid out in its parent's rectangle (the rules are in UiLayout.h). Fields in
// parent units; anchors and pivot as shares of a rectangle (0 = left or bottom, 1 = right or top).
// Template fields: {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
// "pivot": [0.5, 0.5], "anchoredPosition": [0, -60], "sizeDelta": [300, 80], "anchorToSafeArea": false}.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    // Directly below a screen-space root canvas: anchor to the canvas's safe column rather than to the whole
    // screen (a window, whose bars then stay clear of notches and, on a wide screen, in a centred column).
    bool anchorToSafeArea = false;

    Canvas* RootCanvas() const;
    // Nothing when the node is not below a canvas.
    std::optional<UiFrame> Frame() const;
    // This node's rectangle in its own units, around its pivot.
    Rect LocalRect() const;
    // Lower left, upper left, upper right, lower right: pixels for a screen-space canvas, world units for a
    // world-space one. All zero outside any canvas.
    std::array<Vec3, 4> WorldCorners() const;
    // The pixels it covers on screen, origin at the bottom left (rotated nodes: their bounding rectangle;
    // world-space canvases: through Camera::Main()).
    Rect ScreenRect() const;

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
