#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/Mat4.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/scene/Camera.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class World;

// Draws every visible MeshShape of a world with one instanced call per solid and per opaque/translucent
// group, lit by a fixed light so boxes read as solids. Each shape is drawn with no more triangles than can be
// seen: a box with the three faces the camera sees, a round solid with the coarsest level of detail whose
// outline still looks round at its size on screen. Instance data lives in vectors kept between frames.
class ShapePass {
public:
    ShapePass() = default;
    ShapePass(const ShapePass&) = delete;
    ShapePass& operator=(const ShapePass&) = delete;
    ~ShapePass();

    bool Init();
    // What the orthographic camera gives the pass.
    struct Eye {
        Mat4 viewProjection;
        const Camera::ViewVolume* volume = nullptr;   // shapes outside are skipped; null draws every shape
        Vec3 forward;                                 // the direction of view, which picks a box's faces
        float pixelsPerUnit = 1.0f;                   // screen pixels a world unit spans, for the levels of detail
        // Hand each instanced call to the driver at once. A software rasteriser only starts filling pixels
        // once its queue is flushed: flushing after each group lets its threads fill the boxes while this
        // thread still transforms the spheres and the rest. Measured on llvmpipe it takes about a third off a
        // frame drawn into a framebuffer object, but makes a frame drawn into a window's own framebuffer
        // slower; a graphics card needs no such help.
        bool flushEachGroup = false;
    };
    void Draw(const World& world, const Eye& eye);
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

    struct Shading {
        GlProgram program;
        GLint viewProjectionLocation = -1;
        GLint lightLocation = -1;
        bool Build(const char* name, const char* colour);
        void Use(const Mat4& viewProjection) const;
    };

    void Collect(const World& world, const Eye& eye);
    void DrawGroups(bool translucent, const Eye& eye);
    // `variant`: a box's view (BoxViewFor), a round solid's level of detail.
    Solid& SolidFor(ShapeKind kind, int variant);
    void DrawGroup(Solid& solid, const std::vector<Instance>& group, bool flush);
    static void Upload(Solid& solid, const ShapeMesh& mesh);

    Shading boxShading;     // flat colour
    Shading roundShading;   // smooth colour
    // The box's views, then each level of the sphere, the cylinder and the blob: the order they draw in.
    std::array<Solid, BOX_VIEW_COUNT + 3 * LEVEL_COUNT> solids;
    int drawn = 0;
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace engine
