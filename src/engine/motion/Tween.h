#pragma once

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Path.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

class Camera;
class CanvasGroup;
class Transform;

// A tween is a handle: copying it copies the handle, and Kill() on a finished or killed tween does nothing.
// Kill() never runs the completion action. A default-made Tween refers to no tween.
//
// Options are set right after starting, before the tween's first step (the frame's tween update), which is
// when it reads its start value: `Tweens::Move(t, to, 1).SetEase(Ease::Linear).OnComplete(...)`.
// Handles act on the current world's tweens.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The end value is an offset from the start value (a path's points are offsets from the start).
    Tween& SetRelative(bool relative = true);
    // The duration given was a speed: units per second (degrees per second for rotations) along the way.
    Tween& SetSpeedBased(bool speedBased = true);
    // Advances with the unscaled frame time, so it runs while the game's time scale is 0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Runs in the frame step in which the tween reaches its end; not when it is killed or its target is gone.
    Tween& OnComplete(Action action);

    void Kill();
    // Waiting for its first step or running: neither finished nor killed nor stopped by a lost target.
    bool IsActive() const;
    std::uint64_t Id() const { return id; }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenRunner;
    explicit Tween(std::uint64_t tweenId) : id(tweenId) {}

    std::uint64_t id = 0;
};

// The builders. Each starts a tween of its target's world; the target is held weakly, so a tween whose
// object is destroyed stops quietly. Durations are in seconds (or a speed, see SetSpeedBased).
namespace Tweens {

Tween Move(Transform& target, Vec3 to, float seconds);
Tween LocalMove(Transform& target, Vec3 to, float seconds);
Tween MoveX(Transform& target, float to, float seconds);
Tween MoveY(Transform& target, float to, float seconds);
Tween MoveZ(Transform& target, float to, float seconds);
Tween LocalMoveX(Transform& target, float to, float seconds);
Tween LocalMoveY(Transform& target, float to, float seconds);
Tween LocalMoveZ(Transform& target, float to, float seconds);
// From the target's position at the first step through `points` (world or local positions), at constant
// speed along the whole path; the ease shapes the distance covered over time.
// The points are copied; a short path is kept in the tween itself.
Tween MovePath(Transform& target, std::span<const Vec3> points, float seconds, PathType type = PathType::Linear,
               int resolution = 10);
Tween MovePath(Transform& target, std::initializer_list<Vec3> points, float seconds,
               PathType type = PathType::Linear, int resolution = 10);
Tween LocalMovePath(Transform& target, std::span<const Vec3> points, float seconds,
                    PathType type = PathType::Linear, int resolution = 10);
Tween LocalMovePath(Transform& target, std::initializer_list<Vec3> points, float seconds,
                    PathType type = PathType::Linear, int resolution = 10);
// To Euler angles in degrees, the shortest way; relative: by these angles, all the way round if asked.
Tween Rotate(Transform& target, Vec3 eulerDegrees, float seconds);
Tween LocalRotate(Transform& target, Vec3 eulerDegrees, float seconds);
// Turns the target's forward axis towards a world point, the shortest way, world up kept up.
Tween LookAt(Transform& target, Vec3 worldPoint, float seconds);
// Uniform local scale.
Tween Scale(Transform& target, float to, float seconds);
Tween Fade(CanvasGroup& target, float alpha, float seconds);
Tween OrthoSize(Camera& target, float size, float seconds);

// Kills every tween of the target object, without completion actions; returns how many.
int KillAll(Transform& target);

}  // namespace Tweens

}  // namespace engine
