#pragma once

#include "engine/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// Textured, coloured quads in one vertex buffer with the index buffer that splits each into two triangles,
// for the passes that draw many small quads (UI, particles). Both buffers are kept and grow to twice what a
// frame needed, so a warmed-up frame allocates nothing. Needs a current OpenGL context from Init to
// destruction. VERTEX_SHADER is the vertex stage that goes with it: a_position, a_uv and a_color through
// u_viewProjection into v_uv and v_color.
class QuadBuffer {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t rgba[4];
    };

    static constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main()
{
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

    QuadBuffer() = default;
    QuadBuffer(const QuadBuffer&) = delete;
    QuadBuffer& operator=(const QuadBuffer&) = delete;
    ~QuadBuffer();

    void Init();
    // Uploads four vertices a quad (lower left, upper left, upper right, lower right) and leaves the buffers bound.
    void Upload(const std::vector<Vertex>& vertices);
    void Draw(GLsizei firstQuad, GLsizei quadCount) const;
    static void Unbind() { glBindVertexArray(0); }

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizeiptr vertexCapacity = 0;   // bytes
    GLsizei indexQuads = 0;          // quads the index buffer covers
    std::vector<GLuint> indexData;
};

// A colour channel of 0..1 as a vertex's byte, clamped and rounded.
inline std::uint8_t Channel(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
