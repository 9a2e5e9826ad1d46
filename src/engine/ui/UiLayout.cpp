/*
 * Works out where UI nodes lie by carrying a frame down from the outermost canvas: the canvas
 * supplies the root frame, and each step turns a parent's frame into its child's. The corners of a
 * frame are in canvas space; they become screen positions by being flattened for a screen-space
 * canvas or projected through a camera for a world-space one.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Recurses up to the canvas and builds the frames on the way back down. The node must be the
// canvas's own or lie below it, or the walk would run past the root; UiFrameOf ensures this by
// finding the canvas among the node's ancestors.
UiFrame FrameBelow(const Canvas& canvas, const Transform& node)
{
    if (&node == &canvas.transform())
        return canvas.RootFrame();
    return ChildFrame(FrameBelow(canvas, *node.Parent()), node);
}

}  // namespace

Vec3 UiFrame::ToCanvasSpace(Vec2 local) const
{
    return position + rotation.Rotate(engine::Scale(scale, Vec3{local.x, local.y, 0.0f}));
}

std::array<Vec3, 4> UiFrame::Corners() const
{
    const Vec2 lo = rect.Min();
    const Vec2 hi = rect.Max();
    return {ToCanvasSpace({lo.x, lo.y}), ToCanvasSpace({lo.x, hi.y}), ToCanvasSpace({hi.x, hi.y}),
            ToCanvasSpace({hi.x, lo.y})};
}

Canvas* RootCanvasOf(const Transform& node)
{
    Canvas* outermost = nullptr;
    // Goes on to the root instead of stopping at the first canvas, so nodes of a nested canvas are
    // laid out in the outer one.
    for (const Transform* t = &node; t; t = t->Parent())
        if (Canvas* c = t->gameObject->GetComponent<Canvas>())
            outermost = c;
    return outermost;
}

std::optional<UiFrame> UiFrameOf(const Transform& node)
{
    const Canvas* canvas = RootCanvasOf(node);
    if (!canvas)
        return std::nullopt;
    return FrameBelow(*canvas, node);
}

UiFrame ChildFrame(const UiFrame& parent, const Transform& child)
{
    Vec2 anchorMin{0.0f, 0.0f}, anchorMax{1.0f, 1.0f}, pivot{0.5f, 0.5f}, anchoredPosition{}, sizeDelta{};
    const Rect* area = &parent.rect;
    if (const RectTransform* rt = child.gameObject->GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        anchoredPosition = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
        if (rt->anchorToSafeArea && parent.safeColumn)
            area = &*parent.safeColumn;
    }
    const Rect& p = *area;
    // With a parent rectangle of (-400, -300, 800, 600), both anchors (0.5, 1), a centred pivot,
    // anchoredPosition (0, -60) and sizeDelta (300, 80), the anchor box shrinks to the point (0,
    // 300). The size is then 300 x 80, the pivot lands at (0, 240) for a zero local position, and
    // the rectangle is (-150, -40, 300, 80).
    const Vec2 boxMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const Vec2 boxMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    const Vec2 size{boxMax.x - boxMin.x + sizeDelta.x, boxMax.y - boxMin.y + sizeDelta.y};
    const Vec3 local = child.LocalPosition();
    const Vec3 pivotPlace{boxMin.x + (boxMax.x - boxMin.x) * pivot.x + anchoredPosition.x + local.x,
                          boxMin.y + (boxMax.y - boxMin.y) * pivot.y + anchoredPosition.y + local.y, local.z};

    // safeColumn stays unset here, which limits safe-area anchoring to the canvas's direct
    // children.
    UiFrame frame;
    // The parent's scale stretches the offset before its rotation turns it, the same order as in
    // ToCanvasSpace, so a child keeps its place on its parent's rectangle.
    frame.position = parent.position + parent.rotation.Rotate(engine::Scale(parent.scale, pivotPlace));
    frame.rotation = parent.rotation * child.LocalRotation();
    frame.scale = engine::Scale(parent.scale, child.LocalScale());
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return frame;
}

std::optional<std::array<Vec3, 4>> ScreenCorners(const Canvas& canvas, const std::array<Vec3, 4>& corners)
{
    return ScreenCorners(canvas, corners, canvas.renderMode == RenderMode::ScreenSpace ? nullptr : Camera::Main());
}

std::optional<std::array<Vec3, 4>> ScreenCorners(const Canvas& canvas, const std::array<Vec3, 4>& corners,
                                                 const Camera* camera)
{
    if (canvas.renderMode == RenderMode::ScreenSpace) {
        // The screen is flat: a node's local z (a window pushed back for a mask, say) changes nothing.
        std::array<Vec3, 4> flat = corners;
        for (Vec3& c : flat)
            c.z = 0.0f;
        return flat;
    }
    if (!camera)
        return std::nullopt;
    std::array<Vec3, 4> screen;
    for (size_t i = 0; i < corners.size(); ++i)
        screen[i] = camera->WorldToScreenPoint(corners[i]);
    return screen;
}

Rect ScreenBounds(const Canvas& canvas, const std::array<Vec3, 4>& corners)
{
    const auto screen = ScreenCorners(canvas, corners);
    if (!screen)
        return {};
    // Starts from a real corner, since starting from zero would stretch the bounds to the screen's
    // origin.
    float minX = (*screen)[0].x, maxX = minX, minY = (*screen)[0].y, maxY = minY;
    for (const Vec3& c : *screen) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
