/*
 * Builds the column-major matrices that take screen pixels or world positions to clip space. Both
 * builders start from the identity that a default Mat4 holds and write only the entries that
 * differ.
 */
#include "engine/render/Mat4.h"

#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"

namespace engine {

// The right-hand matrix applies first: in projection * view a point goes through view, then
// projection. The sum goes into a fresh matrix, so neither operand changes while it is read.
Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Mat4 Mat4::ScreenPixels(float width, float height)
{
    Mat4 r;
    r.m[0] = 2.0f / width;
    r.m[5] = 2.0f / height;
    r.m[12] = -1.0f;
    r.m[13] = -1.0f;
    return r;
}

Mat4 Mat4::OrthographicView(const Camera& camera, float aspect)
{
    const Transform& t = camera.transform();
    const Quat inverse = t.Rotation().Inverse();
    const Vec3 position = t.Position();
    const float halfH = camera.HalfHeight(aspect);
    const float halfW = halfH * aspect;
    const float depth = camera.farClip - camera.nearClip;

    // The camera's local axes: local = inverse * (world - position).
    const Vec3 x = inverse.Rotate(Vec3::Right());
    const Vec3 y = inverse.Rotate(Vec3::Up());
    const Vec3 z = inverse.Rotate(Vec3::Forward());
    const Vec3 offset = inverse.Rotate(-position);
    Mat4 view;
    const float columns[4][3] = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}, {offset.x, offset.y, offset.z}};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            view.m[c * 4 + r] = columns[c][r];

    // Depth grows along the camera's forward axis, so z needs no sign flip. With nearClip 1 and
    // farClip 11, clip z is 0.2 * z - 1.2: -1 at the near plane, 1 at the far one.
    Mat4 projection;
    projection.m[0] = 1.0f / halfW;
    projection.m[5] = 1.0f / halfH;
    projection.m[10] = 2.0f / depth;
    projection.m[14] = -1.0f - 2.0f * camera.nearClip / depth;
    return projection * view;
}

}  // namespace engine
