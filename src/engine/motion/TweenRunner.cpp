#include "engine/motion/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace engine {

namespace {

static_assert(offsetof(TweenState, target) == 64, "a step's fields fill the first cache line of a tween's state");

// A tween that has run its full time ends this frame, even when summing frame times falls a hair short.
constexpr double END_SLACK = 1e-6;

std::uint64_t NextTweenId()
{
    // Ids are unique across worlds, so a handle kept past its world's end finds nothing in the next one.
    static std::uint64_t next = 0;
    return ++next;
}

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 WithAxis(Vec3 v, int axis, float value)
{
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

float RotationDistance(const TweenState& s)
{
    if (s.relative)
        return Length(s.to);
    return Angle(s.fromRotation, s.toRotation);
}

// How far the tween goes, in the units its speed is given in.
float Distance(const TweenState& s)
{
    switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale:
        return engine::Distance(s.from, s.to);
    case TweenKind::Path:
    case TweenKind::LocalPath:
        return s.path.Length();
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    case TweenKind::LookAt:
        return RotationDistance(s);
    case TweenKind::MoveAxis:
    case TweenKind::LocalMoveAxis:
    case TweenKind::Fade:
    case TweenKind::OrthoSize:
        return std::fabs(s.to.x - s.from.x);
    }
    return 0.0f;
}

void CopySegment(TweenState& s)
{
    const std::span<const Path::Sample> samples = s.path.Samples();
    if (s.pathCursor + 1 >= samples.size()) {
        s.segment = {};
        return;
    }
    const Path::Sample& a = samples[s.pathCursor];
    const Path::Sample& b = samples[s.pathCursor + 1];
    s.segment = {a.point, b.point - a.point, a.distance, b.distance, a.inverseLength};
}

// Off the copied segment: the path's own lookup walks the cursor on, and the new segment is copied. Out of
// line, so the step around the common case stays small enough to be folded into the loop.
[[gnu::noinline]] Vec3 PathPointOffSegment(TweenState& s, float distance)
{
    const Vec3 point = s.path.PointAt(distance, s.pathCursor);
    CopySegment(s);
    return point;
}

// The point of Path::PointAt, with the cursor's segment read from the tween's copy: the same tests and the
// same operations in the same order, so the same bits. Always inline: it is most of a path tween's step.
[[gnu::always_inline]] inline Vec3 PathPoint(TweenState& s, float e)
{
    const float distance = s.pathLength * e;
    const PathSegment& g = s.segment;
    if (distance > 0.0f && distance < s.pathLength && g.from <= distance && distance <= g.to) [[likely]] {
        const float t = g.inverseLength > 0.0f ? (distance - g.from) * g.inverseLength : 1.0f;
        return g.start + g.span * (1.0f < t ? 1.0f : t);
    }
    return PathPointOffSegment(s, distance);
}

// The steps of one tween are free functions of this file: the compiler can then fold them into the loop of
// TweenRunner::Step, which is what a frame of thousands of tweens costs.
Component* LiveComponent(const TweenState& s, GameObject& object)
{
    // Compared by address before use: a destroyed component may already be freed.
    for (const auto& owned : object.Components())
        if (owned.get() == s.component)
            return owned->IsDestroyed() ? nullptr : owned.get();
    return nullptr;
}

// The kinds whose step is from + (to - from) * e, kept in the segment once begun.
bool IsLerped(TweenKind kind)
{
    return kind == TweenKind::Move || kind == TweenKind::LocalMove || kind == TweenKind::MoveAxis ||
           kind == TweenKind::LocalMoveAxis || kind == TweenKind::Scale;
}

bool Begin(TweenState& s, GameObject& object)
{
    Transform& t = object.transform;
    s.started = true;
    switch (s.kind) {
    case TweenKind::Move:
        s.from = t.Position();
        break;
    case TweenKind::LocalMove:
        s.from = t.LocalPosition();
        break;
    case TweenKind::MoveAxis:
        s.from.x = Axis(t.Position(), s.axis);
        break;
    case TweenKind::LocalMoveAxis:
        s.from.x = Axis(t.LocalPosition(), s.axis);
        break;
    case TweenKind::Path:
    case TweenKind::LocalPath: {
        const Vec3 start = s.kind == TweenKind::Path ? t.Position() : t.LocalPosition();
        if (s.relative)
            for (Vec3& p : s.waypoints)
                p += start;
        s.path.Rebuild(start, s.waypoints, s.pathType, s.resolution);
        s.waypoints.clear();
        s.pathLength = s.path.Length();
        CopySegment(s);
        break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
        s.fromRotation = s.kind == TweenKind::Rotate ? t.Rotation() : t.LocalRotation();
        s.from = s.kind == TweenKind::Rotate ? t.EulerAngles() : t.LocalEulerAngles();
        s.toRotation = Quat::FromEuler(s.to);
        break;
    case TweenKind::LookAt: {
        s.fromRotation = t.Rotation();
        const Vec3 direction = s.to - t.Position();
        s.toRotation = Length(direction) > 1e-6f ? Quat::LookRotation(direction) : s.fromRotation;
        s.relative = false;
        break;
    }
    case TweenKind::Scale:
        s.from = t.LocalScale();
        break;
    case TweenKind::Fade:
        if (auto* group = dynamic_cast<CanvasGroup*>(LiveComponent(s, object)))
            s.from.x = group->alpha;
        else
            return false;
        break;
    case TweenKind::OrthoSize:
        if (auto* camera = dynamic_cast<Camera*>(LiveComponent(s, object)))
            s.from.x = camera->orthographicSize;
        else
            return false;
        break;
    }
    const bool rotation = s.kind == TweenKind::Rotate || s.kind == TweenKind::LocalRotate;
    const bool pathLike = s.kind == TweenKind::Path || s.kind == TweenKind::LocalPath;
    if (s.relative && !rotation && !pathLike)
        s.to = s.to + s.from;
    if (s.speedBased) {
        const float speed = s.duration;
        s.duration = speed > 0.0f ? Distance(s) / speed : 0.0f;
    }
    // A multiplication a frame instead of a division; a tween of no duration ends at its first step.
    s.inverseDuration = s.duration > 0.0f ? 1.0 / static_cast<double>(s.duration) : 0.0;
    if (IsLerped(s.kind)) {
        s.segment.start = s.from;
        s.segment.span = s.to - s.from;
    }
    return true;
}

// Returns false when the tween's component is gone: it stops quietly.
bool Apply(TweenState& s, Transform& t, float e)
{
    const PathSegment& lerp = s.segment;
    switch (s.kind) {
    case TweenKind::Move:
        t.SetPosition(lerp.start + lerp.span * e);
        break;
    case TweenKind::LocalMove:
        t.SetLocalPosition(lerp.start + lerp.span * e);
        break;
    case TweenKind::MoveAxis:
        t.SetPosition(WithAxis(t.Position(), s.axis, lerp.start.x + lerp.span.x * e));
        break;
    case TweenKind::LocalMoveAxis:
        t.SetLocalPosition(WithAxis(t.LocalPosition(), s.axis, lerp.start.x + lerp.span.x * e));
        break;
    case TweenKind::Path:
        t.SetPosition(PathPoint(s, e));
        break;
    case TweenKind::LocalPath:
        t.SetLocalPosition(PathPoint(s, e));
        break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
        // Relative turns add angles, so a turn by 180 or 360 degrees goes all the way; absolute ones take
        // the shortest way between the two orientations.
        const Quat q = s.relative ? Quat::FromEuler(s.from + s.to * e) : Slerp(s.fromRotation, s.toRotation, e);
        if (s.kind == TweenKind::Rotate)
            t.SetRotation(q);
        else
            t.SetLocalRotation(q);
        break;
    }
    case TweenKind::LookAt:
        t.SetRotation(Slerp(s.fromRotation, s.toRotation, e));
        break;
    case TweenKind::Scale:
        t.SetLocalScale(lerp.start + lerp.span * e);
        break;
    case TweenKind::Fade:
        if (auto* group = dynamic_cast<CanvasGroup*>(LiveComponent(s, *t.gameObject)))
            group->alpha = s.from.x + (s.to.x - s.from.x) * e;
        else
            return false;
        break;
    case TweenKind::OrthoSize:
        if (auto* camera = dynamic_cast<Camera*>(LiveComponent(s, *t.gameObject)))
            camera->orthographicSize = s.from.x + (s.to.x - s.from.x) * e;
        else
            return false;
        break;
    }
    return true;
}

// `dead` is the runner's flag for the tween, set before the action runs: the action sees its tween ended.
void Complete(TweenState& s, bool& dead)
{
    dead = true;
    if (s.onComplete) {
        // Moved out first: the action may kill this tween or start others, and must outlive that.
        const Action action = std::move(s.onComplete);
        action();
    }
}

void Advance(Transform* target, TweenState& s, bool& dead, float dt)
{
    if (!target) [[unlikely]] {
        dead = true;   // the target is gone: stop quietly
        return;
    }
    if (!s.started && !Begin(s, *target->gameObject)) [[unlikely]] {
        dead = true;
        return;
    }
    s.elapsed += static_cast<double>(dt);
    const bool ends = s.elapsed + END_SLACK >= static_cast<double>(s.duration);
    const float t = ends ? 1.0f : static_cast<float>(s.elapsed * s.inverseDuration);
    if (!Apply(s, *target, Evaluate(s.ease, t))) [[unlikely]] {
        dead = true;
        return;
    }
    if (ends) [[unlikely]]
        Complete(s, dead);
}

}  // namespace

Tween TweenRunner::Start(TweenState state)
{
    state.id = NextTweenId();
    const Tween handle(state.id);
    if (stepping)
        starting.push_back(std::move(state));
    else
        order.push_back(Enter(std::move(state)));
    return handle;
}

TweenRunner::Running TweenRunner::Enter(TweenState&& state)
{
    const ObjectId target = state.target;
    const bool ignoreTimeScale = state.ignoreTimeScale;
    return {world.HoldForTween(target), Place(std::move(state)), ignoreTimeScale, false};
}

std::uint32_t TweenRunner::Place(TweenState&& state)
{
    std::uint32_t slot = 0;
    if (freeSlots.empty()) {
        slots.push_back(std::move(state));
        slot = static_cast<std::uint32_t>(slots.size() - 1);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = std::move(state);
    }
    LendSparePath(slots[slot]);
    return slot;
}

void TweenRunner::LendSparePath(TweenState& s)
{
    // A path is built at the tween's first step; one that will not fit in the path itself gets the storage
    // of a long path that ended.
    if (sparePaths.empty() || (s.kind != TweenKind::Path && s.kind != TweenKind::LocalPath))
        return;
    if (Path::MostSamples(s.waypoints.size(), s.pathType, s.resolution) <= Path::INLINE_SAMPLES)
        return;
    s.path = std::move(sparePaths.back());
    sparePaths.pop_back();
}

void TweenRunner::Release(std::uint32_t slot)
{
    // Lets go of the completion action now; a long path's storage waits for the next long path.
    Path path = std::move(slots[slot].path);
    slots[slot] = TweenState{};
    slots[slot].dead = true;
    freeSlots.push_back(slot);
    if (path.HasHeapStorage()) {
        path.Clear();
        sparePaths.push_back(std::move(path));
    }
}

TweenState* TweenRunner::FindStarting(std::uint64_t id)
{
    for (auto it = starting.rbegin(); it != starting.rend(); ++it)
        if (it->id == id)
            return it->dead ? nullptr : &*it;
    return nullptr;
}

TweenRunner::Running* TweenRunner::FindRunning(std::uint64_t id)
{
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (slots[it->slot].id == id)
            return it->dead ? nullptr : &*it;
    return nullptr;
}

TweenState* TweenRunner::Find(std::uint64_t id)
{
    if (id == 0)
        return nullptr;
    // Options are set just after starting: the newest tweens are at the back.
    if (TweenState* waiting = FindStarting(id))
        return waiting;
    if (const Running* running = FindRunning(id))
        return &slots[running->slot];
    return nullptr;
}

void TweenRunner::SetIgnoreTimeScale(std::uint64_t id, bool ignore)
{
    if (id == 0)
        return;
    if (TweenState* waiting = FindStarting(id))
        waiting->ignoreTimeScale = ignore;
    else if (Running* running = FindRunning(id))
        running->ignoreTimeScale = ignore;
}

void TweenRunner::Kill(std::uint64_t id)
{
    if (id == 0)
        return;
    if (TweenState* waiting = FindStarting(id)) {
        waiting->dead = true;
        anyDead = true;
    } else if (Running* running = FindRunning(id)) {
        running->dead = true;
        anyDead = true;
    }
}

int TweenRunner::KillTarget(ObjectId target)
{
    // A tween holds the transform of a live target, so those are told apart by address; one whose target is
    // torn down holds none and is told by the id its state keeps.
    const GameObject* object = world.Resolve(target);
    const Transform* live = object ? &object->transform : nullptr;
    int killed = 0;
    for (Running& running : order) {
        if (running.dead)
            continue;
        if (running.transform ? running.transform == live : slots[running.slot].target == target) {
            running.dead = true;
            ++killed;
        }
    }
    for (TweenState& s : starting)
        if (!s.dead && s.target == target) {
            s.dead = true;
            ++killed;
        }
    anyDead = anyDead || killed > 0;
    return killed;
}

void TweenRunner::ForgetTarget(const Transform* target)
{
    // The tweens still waiting in `starting` ask the world when they enter.
    for (Running& running : order)
        if (running.transform == target)
            running.transform = nullptr;
}

std::size_t TweenRunner::ActiveCount() const
{
    const auto live = [](const Running& running) { return !running.dead; };
    const auto liveStarting = [](const TweenState& s) { return !s.dead; };
    return static_cast<std::size_t>(std::count_if(order.begin(), order.end(), live) +
                                    std::count_if(starting.begin(), starting.end(), liveStarting));
}

void TweenRunner::Clear()
{
    if (stepping) {
        for (Running& running : order)
            running.dead = true;
        for (TweenState& s : starting)
            s.dead = true;
        anyDead = true;
        return;
    }
    slots.clear();
    freeSlots.clear();
    order.clear();
    starting.clear();
}

void TweenRunner::Step(float dt, float unscaledDt)
{
    // A completion action may start or kill tweens: a tween started during the step waits in `starting`,
    // and Kill() only marks `dead`, so `order` and the slots keep their size and references while we walk.
    stepping = true;
    // Kept in a register while the loop runs; a completion action's Kill() sets anyDead itself.
    bool anyEnded = false;
    for (Running& running : order) {
        if (!running.dead) {
            Advance(running.transform, slots[running.slot], running.dead,
                    running.ignoreTimeScale ? unscaledDt : dt);
            anyEnded |= running.dead;
        }
    }
    stepping = false;
    if (anyEnded || anyDead)
        std::erase_if(order, [this](const Running& running) {
            if (!running.dead)
                return false;
            Release(running.slot);
            return true;
        });
    anyDead = false;
    for (TweenState& s : starting)
        if (!s.dead)
            order.push_back(Enter(std::move(s)));
    starting.clear();
}

}  // namespace engine
