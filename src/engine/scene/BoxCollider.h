#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct Ray;
class World;

// A box that ray casts can hit: `size` (full extents) around `center`, both in the object's local space, so the
// box turns and scales with its Transform. Template fields: {"type": "BoxCollider", "center": [0, 0, 0],
// "size": [1, 1, 1]}.
class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size = Vec3::One();

    // Every active and enabled collider of `world`, in the order they were enabled.
    static const std::vector<BoxCollider*>& Enabled(const World& world);

    // The distance along `ray` to where it enters the box, when it does so at 0 or beyond; a ray that
    // starts inside the box does not hit it. `normal` is the world-space normal of the face entered.
    bool Intersect(const Ray& ray, float& distance, Vec3& normal) const;

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
