#pragma once

#include "engine/core/Math.h"
#include "engine/scene/MeshShape.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace engine {

struct ShapeVertex {
    Vec3 position;
    Vec3 normal;
    float alpha = 1.0f;   // times the shape's own alpha: the blob fades out to its rim
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices;   // triangles, counter-clockwise seen from outside
};

// How finely round solids are cut: the segments around a sphere (pole to pole it has about half as many
// rings), a cylinder or a blob, fewest first. The last is what they are built with when nothing says otherwise.
constexpr int ROUND_SEGMENT_LEVELS[] = {6, 8, 12};
constexpr int LEVEL_COUNT = static_cast<int>(std::size(ROUND_SEGMENT_LEVELS));
constexpr int FULL_ROUND_SEGMENTS = ROUND_SEGMENT_LEVELS[LEVEL_COUNT - 1];

// How far, in pixels, the polygon of a round solid's outline may stray inside the true circle before it needs
// more segments: a software renderer pays for every triangle, and a small egg cut in eight looks as round as
// one cut in twelve.
constexpr float ROUND_OUTLINE_TOLERANCE_PIXELS = 1.0f;

// Which of ROUND_SEGMENT_LEVELS (an index) a round solid needs when its outline's radius spans `radiusPixels`
// on screen: the fewest segments whose polygon stays within the tolerance, the full count when none does.
int RoundLevelFor(float radiusPixels);

// Unit solids centred on the origin, spanning -0.5 to 0.5 on every axis; the cylinder stands along y; the blob
// is a disc of diameter 1 in the x-z plane, facing up. `segments` cuts the round ones (a box ignores it).
ShapeMesh BuildShapeMesh(ShapeKind kind, int segments = FULL_ROUND_SEGMENTS);

}  // namespace engine
