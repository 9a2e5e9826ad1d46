#pragma once

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectId.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Path.h"
#include "engine/motion/Tween.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Component;
class Transform;
class World;

enum class TweenKind : std::uint8_t {
    Move, LocalMove, MoveAxis, LocalMoveAxis, Path, LocalPath,
    Rotate, LocalRotate, LookAt, Scale, Fade, OrthoSize
};

// The polyline segment a path tween's cursor is on, copied from its path: a step that stays on it (most do)
// reads nothing but the tween's own first lines. Empty (no distance lies in it) until copied.
struct PathSegment {
    Vec3 start;
    Vec3 span;                                              // end - start
    float from = std::numeric_limits<float>::infinity();    // distances along the path of start and end
    float to = -std::numeric_limits<float>::infinity();
    float inverseLength = 0.0f;                             // as the path's sample keeps it
};

// One tween as plain data. Start values are read at the first step, so a tween made now and a tween made
// by an earlier tween's completion both begin where their target is when they first move.
//
// A step of a move, an axis move, a scale or a path reads the first cache line alone (the state is aligned
// to one): the clock, the kind and ease, and the segment. The rest is read when the tween begins or ends,
// for the rarer kinds, and when a path's cursor leaves its segment.
struct alignas(64) TweenState {
    double elapsed = 0.0;
    double inverseDuration = 0.0;     // 1 / duration in seconds, set at the first step
    float duration = 0.0f;            // seconds, or units per second until the first step when speed-based
    float pathLength = 0.0f;
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutQuad;
    std::uint8_t axis = 0;            // MoveAxis, LocalMoveAxis: 0 x, 1 y, 2 z
    bool started = false;
    // Path, LocalPath: the segment at pathCursor. Move, LocalMove, the axis moves and Scale: `from` and
    // `to - from` once begun, so a step works out from + (to - from) * e as Lerp does, in the same bits.
    PathSegment segment;

    ObjectId target;
    bool relative = false;
    bool speedBased = false;
    bool ignoreTimeScale = false;     // as given; a running tween's is kept by the runner
    bool dead = false;                // a waiting tween's; a running tween's is kept by the runner
    std::size_t pathCursor = 0;
    Path path;
    Vec3 from;                        // position, scale, Euler angles (relative rotations) or scalar in x
    Vec3 to;
    std::uint64_t id = 0;
    PathType pathType = PathType::Linear;
    Quat fromRotation;
    Quat toRotation;
    Component* component = nullptr;   // Fade, OrthoSize: checked against the target's components each step
    int resolution = 10;
    SmallVector<Vec3, 6> waypoints;   // as given; turned into `path` at the first step
    Action onComplete;
};

// Runs the tweens of one world, once a frame after the routines.
class TweenRunner {
public:
    explicit TweenRunner(World& owner) : world(owner) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween Start(TweenState state);
    void Step(float dt, float unscaledDt);
    // Marks the tween dead; it leaves the lists at the end of the next step. Unknown ids are ignored.
    void Kill(std::uint64_t id);
    int KillTarget(ObjectId target);
    // The live state of a tween (waiting or running), or null.
    TweenState* Find(std::uint64_t id);
    // Unknown, finished and killed ids are ignored.
    void SetIgnoreTimeScale(std::uint64_t id, bool ignore);
    std::size_t ActiveCount() const;
    bool IsIdle() const { return ActiveCount() == 0; }
    void Clear();

private:
    friend class World;
    // The world's word that the object of `target` is torn down: its tweens stop quietly at their next step.
    void ForgetTarget(const Transform* target);

    // Puts `state` into a free slot (or a new one) and returns the slot. Never called during a step, so the
    // slots do not move while the step walks them.
    std::uint32_t Place(TweenState&& state);
    void Release(std::uint32_t slot);
    void LendSparePath(TweenState& s);

    World& world;
    // The running tweens live in slots that stay put; `order` lists them in the order they started, so ending
    // one moves a few bytes per tween behind it, not the whole state. An entry holds what a step needs before
    // it reads the state: the target's transform (the world clears it when it tears the target down, so a
    // step reads no object or world memory to know it lives), whether it is dead and which clock it runs on.
    // Killing the tweens of a live object, and sweeping out the ended ones, read this list alone: 16 bytes a
    // tween, four to a cache line.
    struct Running {
        Transform* transform;   // null once the target is torn down
        std::uint32_t slot;
        bool ignoreTimeScale;
        bool dead;
    };
    Running Enter(TweenState&& state);
    Running* FindRunning(std::uint64_t id);
    TweenState* FindStarting(std::uint64_t id);

    std::vector<TweenState> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Running> order;
    std::vector<TweenState> starting;   // started during a step: they get a slot and first move next frame
    std::vector<Path> sparePaths;       // emptied paths that hold heap storage
    bool stepping = false;
    bool anyDead = false;               // skips the sweep in the many frames in which nothing ended
};

}  // namespace engine
