/*
 * Draws the living particles of a world's effects as blended quads. Each Draw rebuilds the vertex
 * and batch lists from the effects' current state, uploads the vertices once and issues one draw
 * call per batch. Init has to succeed first, as it supplies the program, the uniform locations,
 * the quad buffer and the fallback texture.
 */
#include "engine/render/ParticlePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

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

}  // namespace

ParticlePass::~ParticlePass() { glDeleteTextures(1, &whiteTexture); }

bool ParticlePass::Init()
{
    if (!program.Build("particles", QuadBuffer::VERTEX_SHADER, FRAGMENT_SHADER))
        return false;
    viewProjectionLocation = program.Uniform("u_viewProjection");
    circleLocation = program.Uniform("u_circle");
    // glUniform1i writes to the program in use, so Use comes first. The sampler then stays on unit
    // 0, the unit Draw makes active.
    program.Use();
    glUniform1i(program.Uniform("u_texture"), 0);
    quadBuffer.Init();
    whiteTexture = TextureCache::UploadWhite();
    return true;
}

// Appends four vertices per particle and at most one batch for the whole effect, since its
// particles share a texture and shape.
void ParticlePass::AddEffect(const ParticleEffect& effect, Vec3 right, Vec3 up, float unit)
{
    const ParticlePreset& preset = *effect.Preset();
    GLuint texture = preset.sprite.empty() ? 0 : textures.Get(preset.atlas, preset.sprite).id;
    const bool circle = !texture && preset.shape == ParticleShape::Circle;
    // The shader always samples a texture; the white one leaves the particle's own colour as it
    // is.
    if (!texture)
        texture = whiteTexture;
    // Batches count in quads: with 40 vertices already queued this effect starts at quad 10, and
    // three particles give it a count of 3.
    const auto first = static_cast<GLsizei>(vertices.size() / 4);
    const auto& [c0, c1] = preset.color;
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        // The clamp keeps size and colour from running past their end values. At age 0.5 of a
        // lifetime of 2, life is 0.25, so a size going from 2 to 0 is 1.5 and half is 0.75 at unit
        // 1.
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
    for (const ParticleEffect* effect : ParticleEffect::All(world)) {
        // An effect whose canvas flag differs is left for a Draw with the opposite flag, so the
        // two calls never draw the same effect twice.
        if (effect->AliveCount() == 0 || effect->OnScreenCanvas() != screenCanvases ||
            !effect->gameObject->ActiveInHierarchy())
            continue;
        AddEffect(*effect, right, up, unit);
    }
}

void ParticlePass::Draw(const World& world, const Mat4& viewProjection, Vec3 right, Vec3 up, bool screenCanvases)
{
    Collect(world, right, up, screenCanvases);
    if (batches.empty() || !program.IsValid())
        return;
    quadBuffer.Upload(vertices);
    program.Use();
    program.SetMatrix(viewProjectionLocation, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: 0.5 drawn over an empty target stores 0.5, where
    // GL_SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles may be tested against depth but don't write it, or a translucent quad would hide
    // those drawn behind it later.
    glDepthMask(GL_FALSE);
    if (screenCanvases)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    for (const Batch& b : batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(circleLocation, b.circle ? 1 : 0);
        quadBuffer.Draw(b.firstQuad, b.quadCount);
    }
    // glClear obeys the depth mask too, so leaving it off would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    QuadBuffer::Unbind();
}

}  // namespace engine
