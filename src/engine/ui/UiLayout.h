#pragma once

#include "engine/core/Math.h"

#include <array>
#include <optional>

namespace engine {

class Camera;
class Canvas;
class Transform;

// An axis-aligned rectangle: (x, y) is its lower-left corner.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Where a UI node is: its pivot's place, rotation and scale in canvas space (pixels with the origin at the
// bottom left for a screen-space canvas, world units for a world-space one), and its rectangle in its own
// units around the pivot.
struct UiFrame {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    Rect rect;
    // Only on a screen-space canvas's own frame: the layout column inside the safe area (CanvasScaler.h), in
    // the same units as `rect`, where the canvas's children that anchor to the safe area lay out.
    std::optional<Rect> safeColumn;

    Vec3 ToCanvasSpace(Vec2 local) const;
    // Lower left, upper left, upper right, lower right, in canvas space.
    std::array<Vec3, 4> Corners() const;
};

// Layout rules. A node's rectangle comes from its RectTransform inside its parent's rectangle:
//   anchor box  = parent rect corners interpolated by anchorMin and anchorMax
//   size        = anchor box size + sizeDelta
//   pivot place = anchor box interpolated by pivot + anchoredPosition + the Transform's local (x, y)
// and the Transform's local z, rotation and scale apply about the pivot. So code that moves a UI node through
// its Transform (a window sliding in, a marker placed) moves it from where its anchors put it; with centred
// anchors and a zero anchoredPosition the local position is the offset from the parent's pivot.
// A node without a RectTransform fills its parent's rectangle. A node directly below a screen-space root
// canvas whose RectTransform has anchorToSafeArea set takes the canvas's safe column as its parent rectangle.
// A screen-space root canvas covers the screen whatever its Transform says; a world-space root canvas is
// placed by its Transform and sized by its RectTransform's sizeDelta (a 0 x 0 rectangle without one).

// The canvas a node draws on: its outermost Canvas ancestor (itself included); null outside any canvas.
Canvas* RootCanvasOf(const Transform& node);
// The node's frame, or nothing outside any canvas.
std::optional<UiFrame> UiFrameOf(const Transform& node);
// A child's frame from its parent's.
UiFrame ChildFrame(const UiFrame& parent, const Transform& child);
// The screen's pixel rectangle holding these canvas-space corners of `canvas` (world-space canvases are
// projected through Camera::Main(); an empty rectangle when there is no camera).
Rect ScreenBounds(const Canvas& canvas, const std::array<Vec3, 4>& corners);
// Screen-space corners of the same: pixels, and z the depth in front of the camera for world-space canvases
// (0 on screen-space ones); nothing for a world-space canvas when there is no camera.
std::optional<std::array<Vec3, 4>> ScreenCorners(const Canvas& canvas, const std::array<Vec3, 4>& corners);
// The same through `camera` for a world-space canvas (nothing when it is null); a screen-space canvas needs none.
std::optional<std::array<Vec3, 4>> ScreenCorners(const Canvas& canvas, const std::array<Vec3, 4>& corners,
                                                 const Camera* camera);

}  // namespace engine
