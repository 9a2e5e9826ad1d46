#pragma once

#include "engine/core/Math.h"
#include "engine/core/SmallVector.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

enum class PathType { Linear, CatmullRom };

// A path through points in 3D, flattened to a polyline measured by distance, so a tween can move along it at
// constant speed. Straight paths keep their corners; Catmull-Rom paths are sampled `resolution` times per
// segment and pass through every waypoint (the end tangents mirror the neighbouring segment).
class Path {
public:
    // Samples a path keeps in itself; a longer one (a curve) keeps them on the heap.
    static constexpr std::size_t INLINE_SAMPLES = 6;

    Path() = default;
    // The path starts at `start` and goes through `waypoints` in order. A first waypoint that coincides with
    // `start` is not repeated.
    static Path Build(Vec3 start, std::span<const Vec3> waypoints, PathType type, int resolution);
    // As Build, into this path, reusing the storage it already has: a tween handed the storage of a long
    // path that ended builds its own curve without allocating.
    void Rebuild(Vec3 start, std::span<const Vec3> waypoints, PathType type, int resolution);
    // No points, the storage kept.
    void Clear()
    {
        samples.clear();
        length = 0.0f;
    }
    bool HasHeapStorage() const { return samples.heapCapacity() > 0; }
    // The most samples Rebuild makes for a path from a start through `waypoints` points.
    static std::size_t MostSamples(std::size_t waypoints, PathType type, int resolution);

    float Length() const { return length; }
    // The point `distance` along the path, clamped to its ends. `cursor` is the polyline segment where the
    // last lookup ended: moving on from there costs nothing when lookups go forward, as a tween's do.
    // Inline for the lookup that stays on the cursor's segment, as most frames of a tween do.
    Vec3 PointAt(float distance, std::size_t& cursor) const
    {
        if (cursor + 1 < samples.size() && distance > 0.0f && distance < length) {
            const Sample& a = samples[cursor];
            const Sample& b = samples[cursor + 1];
            if (a.distance <= distance && distance <= b.distance)
                return Between(a, b, distance);
        }
        return Search(distance, cursor);
    }
    Vec3 PointAt(float distance) const;
    // A corner of the sampled polyline and how far along the path it lies.
    struct Sample {
        Vec3 point;
        float distance = 0.0f;
        float inverseLength = 0.0f;   // 1 / length of the segment to the next sample; 0 for none
    };
    // The sampled polyline, the first sample the start (distance 0).
    std::span<const Sample> Samples() const { return samples; }

private:
    static Vec3 Between(const Sample& a, const Sample& b, float distance)
    {
        const float t = a.inverseLength > 0.0f ? (distance - a.distance) * a.inverseLength : 1.0f;
        return Lerp(a.point, b.point, 1.0f < t ? 1.0f : t);   // as std::min(t, 1.0f)
    }
    // Any lookup: clamped to the ends, the cursor walked to the segment that holds `distance`.
    Vec3 Search(float distance, std::size_t& cursor) const;

    // Points and distances side by side: a lookup touches one place in memory, not two; a short path (an item
    // riding from machine to machine) keeps them in the path itself.
    SmallVector<Sample, INLINE_SAMPLES> samples;
    float length = 0.0f;   // the last sample's distance, kept here so a lookup never reads the far end
};

// The uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace engine
