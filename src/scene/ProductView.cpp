/*
 * Moves an item along a path at constant speed by turning the path's length into the duration of a
 * linear tween.
 */
#include "scene/ProductView.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/UiFields.h"

namespace scene {

float ProductView::PathLength(std::span<const engine::Vec3> path)
{
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        length += engine::Distance(path[i - 1], path[i]);
    return length;
}

void ProductView::ToTarget(std::span<const engine::Vec3> path, engine::Action action)
{
    // A path 5 units long at the default speed of 2.5 takes 2 seconds; a path of one point has
    // length 0.
    const float duration = PathLength(path) / speed;
    engine::Tweens::MovePath(transform(), path, duration, engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(action));   // an empty action is simply not run
}

void ProductView::LoadFields(const nlohmann::json& fields) { engine::ReadFloat(fields, "speed", speed); }

}  // namespace scene
