/*
 * Builds quaternions from an axis, Euler angles or a direction, turns them back into angles, and
 * blends or compares two of them. FromEuler and ToEuler share one order of composition, so a
 * change to either needs the matching change in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    const Vec3 n = Normalized(axis);
    // A quaternion holds half the angle: 90 degrees about Up gives y = w = 0.7071.
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d)
{
    // Applied to a vector: Z first, then X, then Y.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

static float WrapDegrees(float a)
{
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below.
    a = std::fmod(a, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    // Rounding noise just under zero, such as -0.0001, would otherwise read as almost 360.
    if (a >= 359.9995f)
        a = 0.0f;
    return a;
}

Vec3 Quat::ToEuler() const
{
    // Inverse of FromEuler's Y * X * Z composition.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // With X within about a quarter degree of straight up or down, Y and Z turn about the same
    // axis. Z is set to 0 and Y takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * RAD_TO_DEG;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * RAD_TO_DEG;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * RAD_TO_DEG;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * RAD_TO_DEG;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 f = Normalized(forward);
    if (Length(f) < 1e-6f)
        return Identity();
    Vec3 r = Cross(up, f);
    // `up` is parallel to `forward`, so another reference is needed. Looking along +Y with the
    // default up gives r = (-1, 0, 0).
    if (Length(r) < 1e-6f)
        r = Cross(Vec3::Forward(), f);
    r = Normalized(r);
    const Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f, converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a term that is well away from zero. Facing -Z has trace -1 and m11
    // largest, so s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quat Slerp(Quat a, Quat b, float t)
{
    float cosHalf = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosHalf < 0.0f) {   // the shortest way
        b = {-b.x, -b.y, -b.z, -b.w};
        cosHalf = -cosHalf;
    }
    float wa, wb;
    // Nearly equal rotations would divide by a sine close to zero. Linear weights serve here, and
    // the final division restores unit length.
    if (cosHalf > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float half = std::acos(cosHalf);
        const float s = std::sin(half);
        wa = std::sin((1.0f - t) * half) / s;
        wb = std::sin(t * half) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

float Angle(Quat a, Quat b)
{
    // q and -q are the same rotation, hence the absolute value; the min keeps a dot rounded above
    // 1 from making acos return NaN.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * RAD_TO_DEG;
}

}  // namespace engine
