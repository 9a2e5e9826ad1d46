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

// Under an orthographic camera a box shows at most three faces, one of each opposite pair, and which ones
// depends only on the direction it is seen along; drawing those three halves its triangles.
constexpr int BOX_VIEW_COUNT = 8;
// Which three faces a camera looking along `viewDirection` (in the box's own axes) sees: bit 0 set for the +x
// face (else -x), bit 1 for +y, bit 2 for +z. A face seen exactly edge-on has no area either way.
int BoxViewFor(Vec3 viewDirection);
// The unit box's three faces of a view of BoxViewFor.
ShapeMesh BuildBoxView(int view);

// Unit solids centred on the origin, spanning -0.5 to 0.5 on every axis; the cylinder stands along y; the blob
// is a disc of diameter 1 in the x-z plane, facing up. `segments` cuts the round ones (a box ignores it).
ShapeMesh BuildShapeMesh(ShapeKind kind, int segments = FULL_ROUND_SEGMENTS);

}  // namespace engine
