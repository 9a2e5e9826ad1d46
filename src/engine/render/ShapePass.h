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
// group, lit by a fixed light so boxes read as solids. Round solids come cut in a few levels of detail, and
// each shape takes the coarsest whose outline still looks round at its size on screen. Instance data lives in
// vectors kept between frames.
class ShapePass {
public:
    ShapePass() = default;
    ShapePass(const ShapePass&) = delete;
    ShapePass& operator=(const ShapePass&) = delete;
    ~ShapePass();

    // `flushGroups`: hand each instanced call to the driver at once (for software rasterisers, see below).
    bool Init(bool flushGroups);
    // Shapes the view does not see are skipped; a null view draws every shape. `pixelsPerUnit`: how many
    // pixels of the screen a world unit spans (the camera is orthographic), which picks the level of detail.
    void Draw(const World& world, const Mat4& viewProjection, const Camera::ViewVolume* view, float pixelsPerUnit);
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

    void Collect(const World& world, const Camera::ViewVolume* view, float pixelsPerUnit);
    Solid& SolidFor(ShapeKind kind, int level) { return solids[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)]; }
    void DrawGroup(Solid& solid, const std::vector<Instance>& group);
    static void Upload(Solid& solid, const ShapeMesh& mesh);

    GlProgram program;
    // A software rasteriser only starts filling pixels once its queue is flushed; flushing after each group
    // lets its threads fill the boxes while this thread still transforms the spheres and the rest, which
    // takes about a third off such a frame. A graphics card needs no such help.
    bool flushEachGroup = false;
    GLint viewProjectionLocation = -1;
    GLint lightLocation = -1;
    // By ShapeKind and level of detail (an index of ROUND_SEGMENT_LEVELS); a box has only the last level.
    std::array<std::array<Solid, LEVEL_COUNT>, 4> solids;
    int drawn = 0;
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace engine
