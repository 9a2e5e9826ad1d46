/*
 * Walks a node tree, hands the world corners of each shape's box to a callback, and builds screen
 * and ground bounds from them. ForEachShapeCorner checks once that the root is active in its
 * hierarchy; below that, VisitShapes needs only each node's own flag. The bounds functions differ
 * only in how they gather the corners.
 */
#include "engine/scene/ShapeBounds.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"

#include <algorithm>

namespace engine {

namespace {

void VisitShapes(const Transform& node, const SkipSubtree& skip, const std::function<void(Vec3)>& corner)
{
    // Returning here leaves out the whole subtree, since children of an inactive node are inactive
    // too.
    if (!node.gameObject->ActiveSelf())
        return;
    const MeshShape* shape = node.gameObject->GetComponent<MeshShape>();
    if (shape && shape->Enabled() && shape->shape != ShapeKind::Blob) {
        const Vec3 half = shape->size * 0.5f;
        // Each bit of i picks the side on one axis: i = 5 (binary 101) gives +x, -y, +z.
        for (int i = 0; i < 8; ++i)
            corner(node.TransformPoint({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                        (i & 4) ? half.z : -half.z}));
    }
    // An empty `skip` is tested first because calling an empty std::function throws.
    for (const Transform* child : node.Children())
        if (!skip || !skip(*child))
            VisitShapes(*child, skip, corner);
}

}  // namespace

void ForEachShapeCorner(const Transform& root, const SkipSubtree& skip, const std::function<void(Vec3)>& corner)
{
    if (root.gameObject->ActiveInHierarchy())
        VisitShapes(root, skip, corner);
}

std::optional<Rect> ShapeScreenBounds(const Camera& camera, const Transform& root, const SkipSubtree& skip)
{
    Vec2 lo{0.0f, 0.0f}, hi{0.0f, 0.0f};
    bool any = false;
    ForEachShapeCorner(root, skip, [&](Vec3 world) {
        const Vec3 p = camera.WorldToScreenPoint(world);
        // The first corner replaces the starting zeros, which would otherwise stretch the
        // rectangle to the screen's origin.
        lo = any ? Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : Vec2{p.x, p.y};
        hi = any ? Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : Vec2{p.x, p.y};
        any = true;
    });
    if (!any)
        return std::nullopt;
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<GroundBox> ShapeGroundBox(const Transform& root, const SkipSubtree& skip)
{
    GroundBox box;
    bool any = false;
    ForEachShapeCorner(root, skip, [&](Vec3 p) {
        box = any ? GroundBox{std::min(box.minX, p.x), std::max(box.maxX, p.x), std::min(box.minZ, p.z),
                              std::max(box.maxZ, p.z)}
                  : GroundBox{p.x, p.x, p.z, p.z};
        any = true;
    });
    if (!any)
        return std::nullopt;
    return box;
}

std::vector<GroundBox> ShapeGroundBoxes(const Transform& root, const SkipSubtree& skip)
{
    std::vector<GroundBox> boxes;
    int corners = 0;
    ForEachShapeCorner(root, skip, [&](Vec3 p) {
        // Corners come eight to a shape, in order.
        if (corners++ % 8 == 0) {
            // Corners 0, 8, 16 and so on open a new box and the seven after each widen it, so
            // VisitShapes must keep giving exactly eight per shape, unbroken.
            boxes.push_back({p.x, p.x, p.z, p.z});
            return;
        }
        GroundBox& box = boxes.back();
        box = {std::min(box.minX, p.x), std::max(box.maxX, p.x), std::min(box.minZ, p.z), std::max(box.maxZ, p.z)};
    });
    return boxes;
}

}  // namespace engine
