#pragma once

#include "engine/core/Math.h"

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
    Path() = default;
    // The path starts at `start` and goes through `waypoints` in order. A first waypoint that coincides with
    // `start` is not repeated.
    static Path Build(Vec3 start, std::span<const Vec3> waypoints, PathType type, int resolution);

    float Length() const { return samples.empty() ? 0.0f : samples.back().distance; }
    // The point `distance` along the path, clamped to its ends. `cursor` is the polyline segment where the
    // last lookup ended: moving on from there costs nothing when lookups go forward, as a tween's do.
    Vec3 PointAt(float distance, std::size_t& cursor) const;
    Vec3 PointAt(float distance) const;
    // A corner of the sampled polyline and how far along the path it lies.
    struct Sample {
        Vec3 point;
        float distance = 0.0f;
        float inverseLength = 0.0f;   // 1 / length of the segment to the next sample; 0 for none
    };
    // The sampled polyline, the first sample the start (distance 0).
    const std::vector<Sample>& Samples() const { return samples; }

private:
    // Points and distances side by side: a lookup touches one place in memory, not two.
    std::vector<Sample> samples;
};

// The uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace engine
