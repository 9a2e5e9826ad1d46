/*
 * Keeps a list of the enabled box colliders for each world and works out where a ray enters a box.
 * OnEnable and OnDisable edit the very list that Enabled returns by reference, so switching a
 * collider while walking it upsets the loop. Intersect takes the ray into the box's local space
 * and narrows one interval of distances axis by axis.
 */
#include "engine/scene/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

struct EnabledColliders {
    std::vector<BoxCollider*> colliders;   // in the order they were enabled
};

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 AxisVector(int axis, float sign)
{
    return axis == 0 ? Vec3{sign, 0, 0} : axis == 1 ? Vec3{0, sign, 0} : Vec3{0, 0, sign};
}

Vec3 ReadVec3(const nlohmann::json& fields, const char* key, Vec3 fallback)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() != 3)
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

const std::vector<BoxCollider*>& BoxCollider::Enabled(const World& world)
{
    return world.Registry<EnabledColliders>().colliders;
}

void BoxCollider::OnEnable() { GetWorld().Registry<EnabledColliders>().colliders.push_back(this); }

void BoxCollider::OnDisable() { std::erase(GetWorld().Registry<EnabledColliders>().colliders, this); }

void BoxCollider::LoadFields(const nlohmann::json& fields)
{
    center = ReadVec3(fields, "center", center);
    size = ReadVec3(fields, "size", size);
}

bool BoxCollider::Intersect(const Ray& ray, float& distance, Vec3& normal) const
{
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    // A zero scale cannot be inverted, and the normal below divides by each component.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        return false;
    // The world is position + rotation * (scale * local), so the ray keeps its parameter in local space.
    const Vec3 origin = t.InverseTransformPoint(ray.origin);
    // Left unnormalized on purpose of the distance: at scale 2, a ray along x from -5 has local
    // origin -2.5 and direction 0.5, so it meets the face at -0.5 after 4, just as in the world.
    const Vec3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    const Vec3 lo = center - size * 0.5f;
    const Vec3 hi = center + size * 0.5f;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = Axis(origin, axis);
        const float d = Axis(direction, axis);
        const float a = Axis(lo, axis);
        const float b = Axis(hi, axis);
        // A ray parallel to this pair of faces never crosses them, and dividing by d would be
        // meaningless; it only has to run between them.
        if (d == 0.0f) {
            if (o < a || o > b)
                return false;
            continue;
        }
        float tNear = (a - o) / d;
        float tFar = (b - o) / d;
        float sign = -1.0f;   // entering through the low face faces -axis
        if (tNear > tFar) {
            std::swap(tNear, tFar);
            sign = 1.0f;
        }
        // The last of the three entries is where the ray is inside every pair of faces; on a tie
        // the earlier axis keeps the normal.
        if (tNear > enter) {
            enter = tNear;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, tFar);
        if (enter > exit)
            return false;
    }
    // The box is behind the origin or around it: from the centre of a unit box, enter is -0.5.
    if (enter < 0.0f)
        return false;
    distance = enter;
    const Vec3 n = AxisVector(enterAxis, enterSign);
    // Dividing by the scale turns the normal round on a mirrored axis: -1 at scale -2 becomes 0.5,
    // then 1 once normalized.
    normal = Normalized(t.Rotation().Rotate({n.x / scale.x, n.y / scale.y, n.z / scale.z}));
    return true;
}

}  // namespace engine
