#include "engine/scene/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Every camera of a world, in creation order (the order of the world's components): Main walks these few,
// never the whole scene.
struct Cameras {
    std::vector<Camera*> all;
};

}  // namespace

void Camera::OnJoinWorld() { GetWorld().Registry<Cameras>().all.push_back(this); }

void Camera::OnLeaveWorld() { std::erase(GetWorld().Registry<Cameras>().all, this); }

Camera* Camera::Main()
{
    const World* world = World::CurrentOrNull();
    if (!world)
        return nullptr;
    Camera* first = nullptr;
    for (Camera* c : world->Registry<Cameras>().all) {
        if (!c->IsActiveAndEnabled())
            continue;
        if (c->gameObject->tag == "MainCamera")
            return c;
        if (!first)
            first = c;
    }
    return first;
}

// A height of zero, as before a window has a size, gives 1 rather than a division by zero.
float Camera::Aspect() const
{
    const auto& p = Platform();
    return p.screenHeight > 0 ? static_cast<float>(p.screenWidth) / static_cast<float>(p.screenHeight) : 1.0f;
}

float Camera::HalfHeight(float aspect) const
{
    if (referenceScreen.x <= 0.0f || referenceScreen.y <= 0.0f || aspect <= 0.0f)
        return orthographicSize;
    const float reference = referenceScreen.x / referenceScreen.y;
    // A screen as wide as the reference or wider keeps the height: the size itself, exactly.
    return aspect >= reference ? orthographicSize : orthographicSize * (reference / aspect);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Transform& t = transform();
    const Vec3 local = t.Rotation().Inverse().Rotate(world - t.Position());
    const float aspect = Aspect();
    const float halfH = HalfHeight(aspect);
    const float halfW = halfH * aspect;
    const auto& p = Platform();
    const float sx = (local.x / halfW * 0.5f + 0.5f) * static_cast<float>(p.screenWidth);
    const float sy = (local.y / halfH * 0.5f + 0.5f) * static_cast<float>(p.screenHeight);
    return {sx, sy, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    const Transform& t = transform();
    const auto& p = Platform();
    const float aspect = Aspect();
    const float halfH = HalfHeight(aspect);
    const float halfW = halfH * aspect;
    const float lx = (screen.x / static_cast<float>(p.screenWidth) - 0.5f) * 2.0f * halfW;
    const float ly = (screen.y / static_cast<float>(p.screenHeight) - 0.5f) * 2.0f * halfH;
    return t.Position() + t.Rotation().Rotate({lx, ly, screen.z});
}

// Orthographic rays are all parallel, so the pixel moves only the origin. It lies on the near
// plane, so distances along the ray count from there and not from the camera's position.
Ray Camera::ScreenPointToRay(Vec2 screen) const
{
    return {ScreenToWorldPoint({screen.x, screen.y, nearClip}), transform().Forward()};
}

Camera::ViewVolume Camera::View(float aspect) const
{
    const Transform& t = transform();
    const float halfH = HalfHeight(aspect);
    ViewVolume view;
    view.position = t.Position();
    view.inverseRotation = t.Rotation().Inverse();
    view.halfWidth = halfH * aspect;
    view.halfHeight = halfH;
    view.nearClip = nearClip;
    view.farClip = farClip;
    view.TakeRows();
    return view;
}

void Camera::ViewVolume::TakeRows()
{
    // The matrix of Quat::Rotate's own formula, v + 2w (u x v) + 2 u x (u x v), worked out in double: it
    // maps a vector where Rotate does, up to rounding. Only for a rotation of about unit length, whose
    // entries stay near one, so that rounding stays far below the slack Sees allows.
    const double x = inverseRotation.x, y = inverseRotation.y, z = inverseRotation.z, w = inverseRotation.w;
    const double norm = x * x + y * y + z * z + w * w;
    hasRows = norm > 0.999 && norm < 1.001;
    if (!hasRows)
        return;
    auto row = [](double a, double b, double c) {
        return Vec3{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)};
    };
    rowX = row(1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y - w * z), 2.0 * (x * z + w * y));
    rowY = row(2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z - w * x));
    rowZ = row(2.0 * (x * z - w * y), 2.0 * (y * z + w * x), 1.0 - 2.0 * (x * x + y * y));
}

bool Camera::ViewVolume::Sees(Vec3 center, float radius) const
{
    if (hasRows) {
        // The matrix and Rotate differ by a few float roundings of the offset's size; the slack is a
        // hundred times that. Anything nearer a face than the slack, or not a number, is decided exactly.
        const Vec3 d = center - position;
        const float lx = Dot(rowX, d), ly = Dot(rowY, d), lz = Dot(rowZ, d);
        const float size = 1.0f + std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) + std::fabs(radius);
        const float across = 1e-4f * (size + halfWidth + halfHeight);
        const float along = 1e-4f * (size + std::fabs(nearClip) + std::fabs(farClip));
        const float reachX = halfWidth + radius, reachY = halfHeight + radius;
        if (std::fabs(lx) > reachX + across || std::fabs(ly) > reachY + across || lz + radius < nearClip - along ||
            lz - radius > farClip + along)
            return false;
        if (std::fabs(lx) <= reachX - across && std::fabs(ly) <= reachY - across && lz + radius >= nearClip + along &&
            lz - radius <= farClip - along)
            return true;
    }
    return SeesExactly(center, radius);
}

bool Camera::ViewVolume::SeesExactly(Vec3 center, float radius) const
{
    const Vec3 local = inverseRotation.Rotate(center - position);
    return std::fabs(local.x) <= halfWidth + radius && std::fabs(local.y) <= halfHeight + radius &&
           local.z + radius >= nearClip && local.z - radius <= farClip;
}

void Camera::LoadFields(const nlohmann::json& fields)
{
    orthographicSize = fields.value("orthographicSize", orthographicSize);
    nearClip = fields.value("nearClip", nearClip);
    farClip = fields.value("farClip", farClip);
    if (const auto it = fields.find("referenceScreen");
        it != fields.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        referenceScreen = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (const auto it = fields.find("backgroundColor"); it != fields.end() && it->is_array() && it->size() >= 3) {
        backgroundColor.r = (*it)[0].get<float>();
        backgroundColor.g = (*it)[1].get<float>();
        backgroundColor.b = (*it)[2].get<float>();
        backgroundColor.a = it->size() > 3 ? (*it)[3].get<float>() : 1.0f;
    }
}

}  // namespace engine
