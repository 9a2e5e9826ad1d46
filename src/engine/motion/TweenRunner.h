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
struct TweenState {
    // What every step reads comes first, so a step touches as few cache lines as it can; a path tween's
    // polyline comes before the values of the other kinds.
    ObjectId target;
    double elapsed = 0.0;
    double inverseDuration = 0.0;     // 1 / duration in seconds, set at the first step
    float duration = 0.0f;            // seconds, or units per second until the first step when speed-based
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutQuad;
    std::uint8_t axis = 0;            // MoveAxis, LocalMoveAxis: 0 x, 1 y, 2 z
    bool relative = false;
    bool speedBased = false;
    bool ignoreTimeScale = false;
    bool started = false;
    bool dead = false;
    std::size_t pathCursor = 0;
    PathSegment segment;              // Path, LocalPath: the one at pathCursor, and the path's length
    float pathLength = 0.0f;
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
    std::size_t ActiveCount() const;
    bool IsIdle() const { return ActiveCount() == 0; }
    void Clear();

private:
    // Puts `state` into a free slot (or a new one) and returns the slot. Never called during a step, so the
    // slots do not move while the step walks them.
    std::uint32_t Place(TweenState&& state);
    void Release(std::uint32_t slot);
    void LendSparePath(TweenState& s);

    World& world;
    // The running tweens live in slots that stay put; `order` lists them in the order they started, so ending
    // one moves a few bytes per tween behind it, not the whole state. Each entry holds its tween's target as
    // well: killing the tweens of one object reads this list alone, not every tween's state.
    struct Running {
        std::uint32_t slot;
        ObjectId target;
    };
    std::vector<TweenState> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Running> order;
    std::vector<TweenState> starting;   // started during a step: they get a slot and first move next frame
    std::vector<Path> sparePaths;       // emptied paths that hold heap storage
    bool stepping = false;
    bool anyDead = false;               // skips the sweep in the many frames in which nothing ended
};

}  // namespace engine
