#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Transform;

// Where a node's solids are: the world corners of the boxes around every active, enabled shape at and below
// a root (spheres and cylinders by their boxes; blob shadows are no part of it), and their bounding rectangle
// on screen. `skip` leaves out a subtree (a car parked inside a machine, say); the root itself is never skipped.
using SkipSubtree = std::function<bool(const Transform&)>;

void ForEachShapeCorner(const Transform& root, const SkipSubtree& skip, const std::function<void(Vec3)>& corner);

// The screen pixels the shapes cover, origin at the bottom left; nothing when there is no shape.
std::optional<Rect> ShapeScreenBounds(const Camera& camera, const Transform& root, const SkipSubtree& skip = {});

// The shapes' extent on the ground: x and z of the world box around them; nothing when there is no shape.
struct GroundBox {
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool Overlaps(const GroundBox& other) const
    {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
};
std::optional<GroundBox> ShapeGroundBox(const Transform& root, const SkipSubtree& skip = {});
// One ground box per shape, for finer overlap tests than the box around them all.
std::vector<GroundBox> ShapeGroundBoxes(const Transform& root, const SkipSubtree& skip = {});

}  // namespace engine
