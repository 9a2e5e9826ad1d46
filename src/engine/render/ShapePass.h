#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/Mat4.h"
#include "engine/scene/Camera.h"

#include <array>
#include <vector>

namespace engine {

class World;

// Draws every visible MeshShape of a world with one instanced call per solid and per opaque/translucent
// group, lit by a fixed light so boxes read as solids. Instance data lives in vectors kept between frames.
class ShapePass {
public:
    ShapePass() = default;
    ShapePass(const ShapePass&) = delete;
    ShapePass& operator=(const ShapePass&) = delete;
    ~ShapePass();

    bool Init();
    // Shapes the view does not see are skipped; a null view draws every shape.
    void Draw(const World& world, const Mat4& viewProjection, const Camera::ViewVolume* view);
    int DrawnLastFrame() const { return drawn; }
    int DrawCallsLastFrame() const { return drawCalls; }
    int TrianglesLastFrame() const { return triangles; }

    struct Instance {
        float translation[3];
        float rotation[4];   // quaternion x, y, z, w
        float scale[3];      // the object's scale times the shape's size
        float color[4];
    };

private:
    struct Solid {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizeiptr instanceCapacity = 0;   // bytes
        GLsizei indexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> translucent;
    };

    void Collect(const World& world, const Camera::ViewVolume* view);
    void DrawGroup(Solid& solid, const std::vector<Instance>& group);

    GlProgram program;
    GLint viewProjectionLocation = -1;
    GLint lightLocation = -1;
    std::array<Solid, 4> solids;   // by ShapeKind
    int drawn = 0;
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace engine
