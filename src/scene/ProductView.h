#pragma once

#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace scene {

// Any item that travels between machines (egg, plate, bowl, jar, product, pack): it rides a path of straight
// segments at a constant speed and runs its action on arrival. The caller puts the item on the path's first
// point first; the item's rotation is left alone.
class ProductView : public engine::Component {
public:
    float speed = 2.5f;   // world units per second

    void ToTarget(std::span<const engine::Vec3> path, engine::Action action);
    void ToTarget(std::initializer_list<engine::Vec3> path, engine::Action action)
    {
        ToTarget(std::span<const engine::Vec3>(path.begin(), path.size()), std::move(action));
    }

    // The length of a path from its first point to its last.
    static float PathLength(std::span<const engine::Vec3> path);

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace scene
