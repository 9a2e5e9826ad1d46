/*
 * Turns builder calls into TweenState records for the runner of the target's world, and option
 * calls on a handle back into edits of those records. A builder fills in only the kind, target,
 * duration and end value; the start value is read at the tween's first step. A handle carries just
 * an id, so every option looks its tween up again in the current world and does nothing when none
 * is found.
 */
#include "engine/motion/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/TweenRunner.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Use the pointer at once and don't keep it: when a tween ends, its slot is reset and handed to a
// later tween.
TweenState* StateOf(std::uint64_t id)
{
    World* world = World::CurrentOrNull();
    return world ? world->Tweens().Find(id) : nullptr;
}

// The target is the owning object, not the component, so KillAll on the object's transform ends
// its fades and camera tweens too.
TweenState Base(TweenKind kind, Component& owner, float seconds)
{
    TweenState s;
    s.kind = kind;
    s.target = owner.gameObject->Id();
    s.duration = seconds;
    return s;
}

TweenState Base(TweenKind kind, Transform& target, float seconds)
{
    TweenState s;
    s.kind = kind;
    s.target = target.gameObject->Id();
    s.duration = seconds;
    return s;
}

Tween StartOn(GameObject& object, TweenState state) { return object.GetWorld().Tweens().Start(std::move(state)); }

Tween StartAxis(Transform& target, TweenKind kind, int axis, float to, float seconds)
{
    TweenState s = Base(kind, target, seconds);
    s.axis = static_cast<std::uint8_t>(axis);
    // The end value sits in `to.x` whichever axis moves: MoveZ to 5 stores axis 2 and `to.x` 5.
    // Each step rewrites that axis alone, so MoveX and MoveY can run together on one object.
    s.to.x = to;
    return StartOn(*target.gameObject, std::move(s));
}

Tween StartVector(Transform& target, TweenKind kind, Vec3 to, float seconds)
{
    TweenState s = Base(kind, target, seconds);
    s.to = to;
    return StartOn(*target.gameObject, std::move(s));
}

Tween StartPath(Transform& target, TweenKind kind, std::span<const Vec3> points, float seconds, PathType type,
                int resolution)
{
    TweenState s = Base(kind, target, seconds);
    // Only stored here: the path is built at the first step, once the start position is known.
    s.waypoints.assign(points);
    s.pathType = type;
    s.resolution = resolution;
    return StartOn(*target.gameObject, std::move(s));
}

}  // namespace

Tween& Tween::SetEase(Ease ease)
{
    // Allowed while running, since each step reads the ease afresh, but the value may jump: a
    // quarter through, Linear gives 0.25 and OutQuad 0.4375.
    if (TweenState* s = StateOf(id))
        s->ease = ease;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    // The first step adds the start value to a move's end once, while rotations read the flag
    // every step, so it is fixed from then on.
    if (TweenState* s = StateOf(id); s && !s->started)
        s->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased)
{
    // The first step turns the speed into a duration, 10 units at 5 per second becoming 2 seconds;
    // later changes would come too late.
    if (TweenState* s = StateOf(id); s && !s->started)
        s->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore)
{
    // Goes through the runner because a tween already in its running list is timed by the flag in
    // its list entry, not the one in its state.
    if (World* world = World::CurrentOrNull())
        world->Tweens().SetIgnoreTimeScale(id, ignore);
    return *this;
}

Tween& Tween::OnComplete(Action action)
{
    if (TweenState* s = StateOf(id))
        s->onComplete = std::move(action);
    return *this;
}

void Tween::Kill()
{
    // Only marks the tween dead; the next step removes it, so a completion action may call this.
    if (World* world = World::CurrentOrNull())
        world->Tweens().Kill(id);
}

bool Tween::IsActive() const { return StateOf(id) != nullptr; }

namespace Tweens {

Tween Move(Transform& target, Vec3 to, float seconds) { return StartVector(target, TweenKind::Move, to, seconds); }

Tween LocalMove(Transform& target, Vec3 to, float seconds)
{
    return StartVector(target, TweenKind::LocalMove, to, seconds);
}

Tween MoveX(Transform& target, float to, float seconds)
{
    return StartAxis(target, TweenKind::MoveAxis, 0, to, seconds);
}

Tween MoveY(Transform& target, float to, float seconds)
{
    return StartAxis(target, TweenKind::MoveAxis, 1, to, seconds);
}

Tween MoveZ(Transform& target, float to, float seconds)
{
    return StartAxis(target, TweenKind::MoveAxis, 2, to, seconds);
}

Tween LocalMoveX(Transform& target, float to, float seconds)
{
    return StartAxis(target, TweenKind::LocalMoveAxis, 0, to, seconds);
}

Tween LocalMoveY(Transform& target, float to, float seconds)
{
    return StartAxis(target, TweenKind::LocalMoveAxis, 1, to, seconds);
}

Tween LocalMoveZ(Transform& target, float to, float seconds)
{
    return StartAxis(target, TweenKind::LocalMoveAxis, 2, to, seconds);
}

Tween MovePath(Transform& target, std::span<const Vec3> points, float seconds, PathType type, int resolution)
{
    return StartPath(target, TweenKind::Path, points, seconds, type, resolution);
}

Tween MovePath(Transform& target, std::initializer_list<Vec3> points, float seconds, PathType type, int resolution)
{
    // The span views the list's array, which outlives this call; the points are copied within it.
    return StartPath(target, TweenKind::Path, {points.begin(), points.size()}, seconds, type, resolution);
}

Tween LocalMovePath(Transform& target, std::span<const Vec3> points, float seconds, PathType type, int resolution)
{
    return StartPath(target, TweenKind::LocalPath, points, seconds, type, resolution);
}

Tween LocalMovePath(Transform& target, std::initializer_list<Vec3> points, float seconds, PathType type,
                    int resolution)
{
    return StartPath(target, TweenKind::LocalPath, {points.begin(), points.size()}, seconds, type, resolution);
}

Tween Rotate(Transform& target, Vec3 eulerDegrees, float seconds)
{
    return StartVector(target, TweenKind::Rotate, eulerDegrees, seconds);
}

Tween LocalRotate(Transform& target, Vec3 eulerDegrees, float seconds)
{
    return StartVector(target, TweenKind::LocalRotate, eulerDegrees, seconds);
}

Tween LookAt(Transform& target, Vec3 worldPoint, float seconds)
{
    // The point becomes an orientation once, at the first step, so later movement of the target
    // does not re-aim it.
    return StartVector(target, TweenKind::LookAt, worldPoint, seconds);
}

Tween Scale(Transform& target, float to, float seconds)
{
    return StartVector(target, TweenKind::Scale, {to, to, to}, seconds);
}

Tween Fade(CanvasGroup& target, float alpha, float seconds)
{
    TweenState s = Base(TweenKind::Fade, target, seconds);
    // Kept to be matched by address against the object's components before each use; no match ends
    // the tween.
    s.component = &target;
    s.to.x = alpha;
    return StartOn(*target.gameObject, std::move(s));
}

Tween OrthoSize(Camera& target, float size, float seconds)
{
    TweenState s = Base(TweenKind::OrthoSize, target, seconds);
    s.component = &target;
    s.to.x = size;
    return StartOn(*target.gameObject, std::move(s));
}

int KillAll(Transform& target) { return target.gameObject->GetWorld().Tweens().KillTarget(target.gameObject->Id()); }

}  // namespace Tweens

}  // namespace engine
