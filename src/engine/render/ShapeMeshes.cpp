#include "engine/render/ShapeMeshes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

std::uint16_t Index(const ShapeMesh& mesh) { return static_cast<std::uint16_t>(mesh.vertices.size()); }

void AddQuad(ShapeMesh& mesh, Vec3 normal, Vec3 u, Vec3 v)
{
    const std::uint16_t first = Index(mesh);
    const Vec3 c = normal * 0.5f;
    for (const Vec3 corner : {c - u - v, c + u - v, c + u + v, c - u + v})
        mesh.vertices.push_back({corner, normal});
    for (const int i : {0, 1, 2, 2, 3, 0})
        mesh.indices.push_back(static_cast<std::uint16_t>(first + i));
}

// For each face, u x v points along the normal, so the corners run counter-clockwise from outside.
void AddBoxFace(ShapeMesh& mesh, int axis, bool positive)
{
    switch (axis * 2 + (positive ? 0 : 1)) {
    case 0: AddQuad(mesh, {1, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}); break;
    case 1: AddQuad(mesh, {-1, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}); break;
    case 2: AddQuad(mesh, {0, 1, 0}, {0, 0, 0.5f}, {0.5f, 0, 0}); break;
    case 3: AddQuad(mesh, {0, -1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}); break;
    case 4: AddQuad(mesh, {0, 0, 1}, {0.5f, 0, 0}, {0, 0.5f, 0}); break;
    default: AddQuad(mesh, {0, 0, -1}, {0, 0.5f, 0}, {0.5f, 0, 0}); break;
    }
}

ShapeMesh Box()
{
    ShapeMesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        AddBoxFace(mesh, axis, true);
        AddBoxFace(mesh, axis, false);
    }
    return mesh;
}

ShapeMesh Sphere(int segments)
{
    // An even number of rings puts one on the equator, so the outline seen from the side is as wide as the
    // sphere; three rings would leave it 13 % narrower.
    const int rings = (segments / 2 + 1) / 2 * 2;
    ShapeMesh mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = PI * static_cast<float>(ring) / static_cast<float>(rings);
        for (int seg = 0; seg <= segments; ++seg) {
            const float azimuth = 2.0f * PI * static_cast<float>(seg) / static_cast<float>(segments);
            const Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({n * 0.5f, n});
        }
    }
    for (int ring = 0; ring < rings; ++ring)
        for (int seg = 0; seg < segments; ++seg) {
            const int a = ring * (segments + 1) + seg;
            const int b = a + segments + 1;
            // At the poles one triangle of each quad has no area.
            if (ring > 0)
                for (const int i : {a, a + 1, b})
                    mesh.indices.push_back(static_cast<std::uint16_t>(i));
            if (ring < rings - 1)
                for (const int i : {b, a + 1, b + 1})
                    mesh.indices.push_back(static_cast<std::uint16_t>(i));
        }
    return mesh;
}

void AddCap(ShapeMesh& mesh, float y, int segments)
{
    const Vec3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
    const std::uint16_t centre = Index(mesh);
    mesh.vertices.push_back({{0, y, 0}, normal});
    for (int seg = 0; seg < segments; ++seg) {
        const float a = 2.0f * PI * static_cast<float>(seg) / static_cast<float>(segments);
        mesh.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, normal});
    }
    for (int seg = 0; seg < segments; ++seg) {
        const auto here = static_cast<std::uint16_t>(centre + 1 + seg);
        const auto next = static_cast<std::uint16_t>(centre + 1 + (seg + 1) % segments);
        if (y > 0)
            mesh.indices.insert(mesh.indices.end(), {centre, next, here});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, here, next});
    }
}

ShapeMesh Cylinder(int segments)
{
    ShapeMesh mesh;
    for (int seg = 0; seg <= segments; ++seg) {
        const float a = 2.0f * PI * static_cast<float>(seg) / static_cast<float>(segments);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        mesh.vertices.push_back({{0.5f * n.x, -0.5f, 0.5f * n.z}, n});
        mesh.vertices.push_back({{0.5f * n.x, 0.5f, 0.5f * n.z}, n});
    }
    for (int seg = 0; seg < segments; ++seg) {
        const int a = seg * 2;
        for (const int i : {a, a + 1, a + 2, a + 2, a + 1, a + 3})
            mesh.indices.push_back(static_cast<std::uint16_t>(i));
    }
    AddCap(mesh, 0.5f, segments);
    AddCap(mesh, -0.5f, segments);
    return mesh;
}

// A triangle fan: opaque at the centre, clear at the rim.
ShapeMesh Blob(int segments)
{
    const Vec3 up{0, 1, 0};
    ShapeMesh mesh;
    mesh.vertices.push_back({{0, 0, 0}, up, 1.0f});
    for (int seg = 0; seg < segments; ++seg) {
        const float a = 2.0f * PI * static_cast<float>(seg) / static_cast<float>(segments);
        mesh.vertices.push_back({{0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, up, 0.0f});
    }
    for (int seg = 0; seg < segments; ++seg) {
        const auto here = static_cast<std::uint16_t>(1 + seg);
        const auto next = static_cast<std::uint16_t>(1 + (seg + 1) % segments);
        mesh.indices.insert(mesh.indices.end(), {0, next, here});
    }
    return mesh;
}

}  // namespace

int BoxViewFor(Vec3 viewDirection)
{
    // A face is seen when its outward normal points against the direction of view.
    return (viewDirection.x < 0.0f ? 1 : 0) | (viewDirection.y < 0.0f ? 2 : 0) | (viewDirection.z < 0.0f ? 4 : 0);
}

ShapeMesh BuildBoxView(int view)
{
    ShapeMesh mesh;
    for (int axis = 0; axis < 3; ++axis)
        AddBoxFace(mesh, axis, (view >> axis & 1) != 0);
    return mesh;
}

int RoundLevelFor(float radiusPixels)
{
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        // A regular polygon of n sides inside a circle of radius r comes closest to the centre midway along
        // a side, r cos(pi / n) from it.
        const float stray = radiusPixels * (1.0f - std::cos(PI / static_cast<float>(ROUND_SEGMENT_LEVELS[level])));
        if (stray <= ROUND_OUTLINE_TOLERANCE_PIXELS)
            return level;
    }
    return LEVEL_COUNT - 1;
}

ShapeMesh BuildShapeMesh(ShapeKind kind, int segments)
{
    // Fewer than three segments have no volume.
    segments = std::max(3, segments);
    switch (kind) {
    case ShapeKind::Box: return Box();
    case ShapeKind::Sphere: return Sphere(segments);
    case ShapeKind::Cylinder: return Cylinder(segments);
    case ShapeKind::Blob: return Blob(segments);
    }
    return Box();
}

}  // namespace engine
