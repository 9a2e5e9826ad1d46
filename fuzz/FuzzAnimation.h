#pragma once

#include "FuzzInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshShape.h"

#include <cmath>
#include <string_view>

namespace fuzz {

// A node below `root` at every curve path of `clip` (each with a MeshShape, so colour and alpha curves bind
// too), so an animator playing the clip poses every curve. Paths are split as Transform::Find splits them;
// "#N" segments and very many curves are left to the animator's warnings.
inline void GrowNodesFor(const engine::AnimationClip& clip, engine::GameObject& root, engine::World& world)
{
    constexpr size_t maxCurves = 64;
    for (size_t c = 0; c < clip.curves.size() && c < maxCurves; ++c) {
        std::string_view path = clip.curves[c].path;
        engine::Transform* node = &root.transform;
        while (!path.empty()) {
            const auto slash = path.find('/');
            const std::string_view segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (segment.empty() || segment[0] == '#')
                continue;
            engine::Transform* next = node->Find(segment);
            if (!next) {
                engine::GameObject* child = world.CreateObject(std::string(segment), node);
                child->AddComponent<engine::MeshShape>();
                next = &child->transform;
            }
            node = next;
        }
    }
}

inline bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every node of the tree keeps a finite pose and colour, whatever the animator wrote.
inline void CheckPose(engine::Transform& node)
{
    const engine::Quat q = node.LocalRotation();
    if (!Finite(node.LocalPosition()) || !Finite(node.LocalScale()) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
        !std::isfinite(q.z) || !std::isfinite(q.w))
        Broken("an animator posed a node at a non-finite value");
    if (const auto* shape = node.gameObject->GetComponent<engine::MeshShape>())
        if (!std::isfinite(shape->color.r) || !std::isfinite(shape->color.g) || !std::isfinite(shape->color.b) ||
            !std::isfinite(shape->color.a))
            Broken("an animator gave a shape a non-finite colour");
    for (int i = 0; i < node.ChildCount(); ++i)
        CheckPose(*node.GetChild(i));
}

// Steps the world through short and long frames (a stall, a long one) and checks the animator after each.
inline void PlayAndCheck(engine::World& world, engine::Animator& animator, engine::GameObject& root)
{
    for (const float dt : {1.0f / 60.0f, 1.0f / 60.0f, 0.25f, 1.0f / 60.0f, 7.0f, 1.0f / 60.0f}) {
        world.Step(dt);
        const float t = animator.NormalizedTime();
        if (!(t >= 0.0f && t <= 1.0f))
            Broken("an animator's normalized time left [0, 1]");
        CheckPose(root.transform);
    }
}

}  // namespace fuzz
