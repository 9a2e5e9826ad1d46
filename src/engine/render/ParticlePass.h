#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/Mat4.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;
class ParticleEffect;

// Draws the live particles of a world's effects as quads facing the camera, one draw call per effect: the
// effects that live in the world after the solids (tested against their depth, not written), the effects on
// screen-space canvases over the UI. Every quad of a pass goes into one QuadBuffer, so a warmed-up frame
// allocates nothing.
class ParticlePass {
public:
    ParticlePass() = default;
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;
    ~ParticlePass();

    bool Init();
    // `right` and `up` span the quads: the camera's axes in the world, the screen's on a canvas.
    void Draw(const World& world, const Mat4& viewProjection, Vec3 right, Vec3 up, bool screenCanvases);
    int DrawCallsLastPass() const { return static_cast<int>(batches.size()); }

private:
    using Vertex = QuadBuffer::Vertex;
    struct Batch {
        GLuint texture;
        bool circle;
        GLsizei firstQuad;
        GLsizei quadCount;
    };

    void Collect(const World& world, Vec3 right, Vec3 up, bool screenCanvases);
    void AddEffect(const ParticleEffect& effect, Vec3 right, Vec3 up, float unit);

    GlProgram program;
    GLint viewProjectionLocation = -1;
    GLint circleLocation = -1;
    QuadBuffer quadBuffer;
    GLuint whiteTexture = 0;
    TextureCache textures;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace engine
