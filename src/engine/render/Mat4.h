#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;

// A 4 x 4 matrix in OpenGL's column-major order, for handing projections to shaders.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Mat4 operator*(const Mat4& o) const;

    // Screen pixels (origin at the bottom left) to clip space.
    static Mat4 ScreenPixels(float width, float height);
    // World to clip space for an orthographic camera on a screen of the given aspect (width / height);
    // it agrees with Camera::WorldToScreenPoint, depth running from nearClip to farClip.
    static Mat4 OrthographicView(const Camera& camera, float aspect);
};

}  // namespace engine
