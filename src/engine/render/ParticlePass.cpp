#include "engine/render/ParticlePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr const char* VERTEX_SHADER = R"(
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

// A circle is the quad with its corners faded out, soft at the rim.
constexpr const char* FRAGMENT_SHADER = R"(
uniform sampler2D u_texture;
uniform int u_circle;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main()
{
    vec4 color = texture(u_texture, v_uv) * v_color;
    if (u_circle == 1) {
        float r = length(v_uv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.8, 1.0, r);
    }
    if (color.a <= 0.0)
        discard;
    o_color = color;
}
)";

std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ParticlePass::~ParticlePass()
{
    const GLuint buffers[] = {vertexBuffer, indexBuffer};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteTextures(1, &whiteTexture);
}

bool ParticlePass::Init()
{
    if (!program.Build("particles", VERTEX_SHADER, FRAGMENT_SHADER))
        return false;
    viewProjectionLocation = program.Uniform("u_viewProjection");
    circleLocation = program.Uniform("u_circle");
    program.Use();
    glUniform1i(program.Uniform("u_texture"), 0);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = TextureCache::Upload(white, 1, 1);
    return true;
}

void ParticlePass::AddEffect(const ParticleEffect& effect, Vec3 right, Vec3 up, float unit)
{
    const ParticlePreset& preset = *effect.Preset();
    GLuint texture = preset.sprite.empty() ? 0 : textures.Get(preset.atlas, preset.sprite);
    const bool circle = !texture && preset.shape == ParticleShape::Circle;
    if (!texture)
        texture = whiteTexture;
    const auto first = static_cast<GLsizei>(vertices.size() / 4);
    const auto& [c0, c1] = preset.color;
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * unit * (preset.size[0] + (preset.size[1] - preset.size[0]) * life);
        const std::uint8_t rgba[4] = {Channel(c0.r + (c1.r - c0.r) * life), Channel(c0.g + (c1.g - c0.g) * life),
                                      Channel(c0.b + (c1.b - c0.b) * life), Channel(c0.a + (c1.a - c0.a) * life)};
        const Vec3 centre = effect.DrawPosition(p);
        const Vec3 r = right * half;
        const Vec3 u = up * half;
        const Vec3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
        const float us[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        const float vs[4] = {1.0f, 0.0f, 0.0f, 1.0f};   // sprite rows run from the top down
        for (int i = 0; i < 4; ++i)
            vertices.push_back({corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
    const auto count = static_cast<GLsizei>(vertices.size() / 4) - first;
    if (count > 0)
        batches.push_back({texture, circle, first, count});
}

void ParticlePass::Collect(const World& world, Vec3 right, Vec3 up, bool screenCanvases)
{
    vertices.clear();
    batches.clear();
    const float unit = screenCanvases ? Canvas::ScaleFactor() : 1.0f;
    for (const ParticleEffect* effect : ParticleEffect::All()) {
        if (effect->AliveCount() == 0 || !effect->gameObject || &effect->GetWorld() != &world ||
            effect->OnScreenCanvas() != screenCanvases || !effect->gameObject->ActiveInHierarchy())
            continue;
        AddEffect(*effect, right, up, unit);
    }
}

void ParticlePass::Upload()
{
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
    if (bytes > vertexCapacity) {
        vertexCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, vertexCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    const auto quads = static_cast<GLsizei>(vertices.size() / 4);
    if (quads > indexQuads) {
        indexQuads = quads * 2;
        indexData.clear();
        for (GLuint q = 0; q < static_cast<GLuint>(indexQuads); ++q)
            for (const GLuint i : {0u, 1u, 2u, 2u, 3u, 0u})
                indexData.push_back(q * 4 + i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData.size() * sizeof(GLuint)),
                     indexData.data(), GL_STATIC_DRAW);
    }
}

void ParticlePass::Draw(const World& world, const Mat4& viewProjection, Vec3 right, Vec3 up, bool screenCanvases)
{
    Collect(world, right, up, screenCanvases);
    if (batches.empty() || !program.IsValid())
        return;
    Upload();
    program.Use();
    program.SetMatrix(viewProjectionLocation, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (screenCanvases)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    for (const Batch& b : batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(circleLocation, b.circle ? 1 : 0);
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstQuad) * 6 * sizeof(GLuint)));
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
