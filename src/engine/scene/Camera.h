#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;   // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic camera looking along its forward axis. `orthographicSize` is half the view's height in
// world units; the width follows the screen's aspect. Screen points are pixels with the origin at the
// bottom left; WorldToScreenPoint's z is the distance in front of the camera.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    struct Color { float r = 0.19f, g = 0.3f, b = 0.47f, a = 1.0f; } backgroundColor;

    // The first active camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* Main();

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;   // screen.z: distance in front of the camera
    Ray ScreenPointToRay(Vec2 screen) const;

    void LoadFields(const nlohmann::json& fields) override;

private:
    float Aspect() const;
};

}  // namespace engine
