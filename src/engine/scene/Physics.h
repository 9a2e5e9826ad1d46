#pragma once

#include "engine/core/Math.h"

#include <limits>

namespace engine {

class BoxCollider;
class Transform;
struct Ray;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    BoxCollider* collider = nullptr;
    Transform* transform = nullptr;   // the collider's node
};

// Ray casts against the box colliders of the current world.
class Physics {
public:
    static constexpr int DefaultLayers = ~0;

    // The nearest collider the ray enters within `maxDistance` whose object's layer is in `layerMask`
    // (bit n for layer n). `hit` is left as it was when nothing is hit.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = DefaultLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit)
    {
        return Raycast(ray, std::numeric_limits<float>::infinity(), hit);
    }
};

}  // namespace engine
