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
// world units; the width follows the screen's aspect. With a reference screen set, the view is fitted to it
// instead: `orthographicSize` is half the height on a screen of the reference's shape, a narrower screen keeps
// the reference view's width (it sees more above and below) and a wider one keeps its height (it sees more to
// the sides), so every screen shows at least the reference view. Screen points are pixels with the origin at
// the bottom left; WorldToScreenPoint's z is the distance in front of the camera.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    struct Color { float r = 0.19f, g = 0.3f, b = 0.47f, a = 1.0f; } backgroundColor;
    // Width and height of the screen the view is fitted to; (0, 0) for none. Template: "referenceScreen".
    Vec2 referenceScreen;

    // The first active camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* Main();

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;   // screen.z: distance in front of the camera
    Ray ScreenPointToRay(Vec2 screen) const;

    // What the camera sees on a screen of some aspect (width / height): a box along its forward axis.
    struct ViewVolume {
        Vec3 position;
        Quat inverseRotation;
        float halfWidth = 0.0f, halfHeight = 0.0f, nearClip = 0.0f, farClip = 0.0f;
        // Whether a sphere around `center` reaches into the box (conservative: never false for what is seen).
        bool Sees(Vec3 center, float radius) const;

        // The inverse rotation as the rows of a matrix (View fills them; a volume made by hand has none).
        // With them Sees answers at a glance what lies well inside or well outside, and works out the rest
        // exactly as without: a sphere near a face gets the same answer, rounding and all.
        void TakeRows();
        bool hasRows = false;
        Vec3 rowX{}, rowY{}, rowZ{};

    private:
        bool SeesExactly(Vec3 center, float radius) const;
    };
    ViewVolume View(float aspect) const;
    ViewVolume View() const { return View(Aspect()); }   // on the current screen
    // Half the view's height in world units on a screen of some aspect (width / height), and on the current one.
    float HalfHeight(float aspect) const;
    float HalfHeight() const { return HalfHeight(Aspect()); }

    void LoadFields(const nlohmann::json& fields) override;
    void OnJoinWorld() override;
    void OnLeaveWorld() override;

private:
    float Aspect() const;
};

}  // namespace engine
