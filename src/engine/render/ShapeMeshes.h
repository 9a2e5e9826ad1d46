#pragma once

#include "engine/core/Math.h"
#include "engine/scene/MeshShape.h"

#include <cstdint>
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

// Unit solids centred on the origin, spanning -0.5 to 0.5 on every axis; the cylinder stands along y; the blob
// is a disc of diameter 1 in the x-z plane, facing up.
ShapeMesh BuildShapeMesh(ShapeKind kind);

}  // namespace engine
