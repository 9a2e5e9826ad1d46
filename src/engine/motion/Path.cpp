#include "engine/motion/Path.h"

#include <algorithm>

namespace engine {

namespace {

// Points closer than this are one point: a caller that puts an item on the first waypoint before starting
// the path must not get a zero-length first segment (a Catmull-Rom curve would kink there).
constexpr float SAME_POINT = 1e-4f;

template <class Knots, class Samples>
void AppendCatmullRom(const Knots& knots, int resolution, Samples& out)
{
    const size_t last = knots.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        const Vec3 p1 = knots[i];
        const Vec3 p2 = knots[i + 1];
        // Mirror the neighbouring knot at the open ends.
        const Vec3 p0 = i > 0 ? knots[i - 1] : p1 * 2.0f - p2;
        const Vec3 p3 = i + 2 <= last ? knots[i + 2] : p2 * 2.0f - p1;
        for (int k = 1; k <= resolution; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(resolution);
            // The last sample of a segment is its knot exactly, so the path passes through every waypoint.
            out.push_back({k == resolution ? p2 : CatmullRom(p0, p1, p2, p3, t)});
        }
    }
}

}  // namespace

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
}

Path Path::Build(Vec3 start, std::span<const Vec3> waypoints, PathType type, int resolution)
{
    Path path;
    path.Rebuild(start, waypoints, type, resolution);
    return path;
}

std::size_t Path::MostSamples(std::size_t waypoints, PathType type, int resolution)
{
    // A curve needs at least two waypoints besides the start; it then holds `resolution` samples a leg.
    if (type == PathType::CatmullRom && waypoints >= 2)
        return waypoints * static_cast<std::size_t>(std::max(resolution, 1)) + 1;
    return waypoints + 1;
}

void Path::Rebuild(Vec3 start, std::span<const Vec3> waypoints, PathType type, int resolution)
{
    // The polyline's corners are gathered in the samples themselves, then measured.
    samples.clear();
    samples.reserve(waypoints.size() + 1);
    samples.push_back({start});
    for (const Vec3 p : waypoints)
        if (Distance(p, samples.back().point) > SAME_POINT)
            samples.push_back({p});

    if (type == PathType::CatmullRom && samples.size() > 2) {
        // The knots are set aside (on the stack for any path a game builds) and the samples refilled with
        // the curve through them.
        SmallVector<Vec3, 16> knots;
        for (const Sample& knot : samples)
            knots.push_back(knot.point);
        const int steps = std::max(resolution, 1);
        samples.clear();
        samples.reserve((knots.size() - 1) * static_cast<size_t>(steps) + 1);
        samples.push_back({start});
        AppendCatmullRom(knots, steps, samples);
    }
    // Two knots make a straight line whatever the type.
    float distance = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        Sample& sample = samples[i];
        const float segment = i + 1 < samples.size() ? Distance(sample.point, samples[i + 1].point) : 0.0f;
        sample.distance = distance;
        sample.inverseLength = segment > 0.0f ? 1.0f / segment : 0.0f;
        distance += segment;
    }
    length = samples.back().distance;
}

Vec3 Path::Search(float distance, std::size_t& cursor) const
{
    if (samples.empty())
        return {};
    if (samples.size() == 1 || distance <= 0.0f) {
        cursor = 0;
        return samples.front().point;
    }
    if (distance >= length) {
        cursor = samples.size() - 2;
        return samples.back().point;
    }
    size_t i = std::min(cursor, samples.size() - 2);
    while (i > 0 && samples[i].distance > distance)
        --i;
    while (i + 2 < samples.size() && samples[i + 1].distance < distance)
        ++i;
    cursor = i;
    return Between(samples[i], samples[i + 1], distance);
}

Vec3 Path::PointAt(float distance) const
{
    size_t cursor = 0;
    return PointAt(distance, cursor);
}

}  // namespace engine
