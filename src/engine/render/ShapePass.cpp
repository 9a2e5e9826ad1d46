#include "engine/render/ShapePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/MeshShape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {

constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 i_translation;
layout(location = 3) in vec4 i_rotation;
layout(location = 4) in vec3 i_scale;
layout(location = 5) in vec4 i_color;
layout(location = 6) in float a_alpha;
uniform mat4 u_viewProjection;
uniform vec3 u_toLight;
COLOUR out vec4 v_color;
vec3 Rotate(vec4 q, vec3 v)
{
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main()
{
    vec3 world = i_translation + Rotate(i_rotation, a_position * i_scale);
    vec3 normal = normalize(Rotate(i_rotation, a_normal / i_scale));
    float diffuse = max(dot(normal, u_toLight), 0.0);
    v_color = vec4(i_color.rgb * (0.5 + 0.5 * diffuse), i_color.a * a_alpha);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(
COLOUR in vec4 v_color;
out vec4 o_color;
void main()
{
    o_color = v_color;
}
)";

// A box's face is flat and lit alike all over, so its colour is the same at every corner: passing it unchanged
// ("flat") saves a software rasteriser interpolating it across each pixel. Round solids shade smoothly.
constexpr const char* FLAT_COLOUR = "#define COLOUR flat\n";
constexpr const char* SMOOTH_COLOUR = "#define COLOUR smooth\n";

// Towards the light: from above, a little from the left and from the front, so top, front and side faces
// of a box all differ.
const Vec3 TO_LIGHT = Normalized({-0.35f, 1.0f, -0.55f});

// A group with fewer triangles is not flushed on its own (measured on llvmpipe between 500 and 2,000).
constexpr int FLUSH_MIN_TRIANGLES = 1000;

void InstanceAttribute(GLuint location, GLint components, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(ShapePass::Instance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

// Radius of a shape's round outline: a sphere's largest half axis, the half width of a cylinder or a blob
// (round across x and z); zero for a box, which has no levels.
float RoundRadius(ShapeKind kind, Vec3 scale)
{
    switch (kind) {
    case ShapeKind::Sphere: return 0.5f * std::max({scale.x, scale.y, scale.z});
    case ShapeKind::Cylinder:
    case ShapeKind::Blob: return 0.5f * std::max(scale.x, scale.z);
    case ShapeKind::Box: break;
    }
    return 0.0f;
}

}  // namespace

ShapePass::~ShapePass()
{
    for (Solid& s : solids) {
        glDeleteVertexArrays(1, &s.vertexArray);
        const GLuint buffers[] = {s.vertices, s.indices, s.instances};
        glDeleteBuffers(3, buffers);
    }
}

ShapePass::Solid& ShapePass::SolidFor(ShapeKind kind, int variant)
{
    if (kind == ShapeKind::Box)
        return solids[static_cast<std::size_t>(variant)];
    const int round = static_cast<int>(kind) - static_cast<int>(ShapeKind::Sphere);
    return solids[static_cast<std::size_t>(BOX_VIEW_COUNT + round * LEVEL_COUNT + variant)];
}

void ShapePass::Upload(Solid& s, const ShapeMesh& mesh)
{
    s.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &s.vertexArray);
    glBindVertexArray(s.vertexArray);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, alpha)));
    glGenBuffers(1, &s.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.instances);
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    InstanceAttribute(2, 3, offsetof(Instance, translation));
    InstanceAttribute(3, 4, offsetof(Instance, rotation));
    InstanceAttribute(4, 3, offsetof(Instance, scale));
    InstanceAttribute(5, 4, offsetof(Instance, color));
}

bool ShapePass::Shading::Build(const char* name, const char* colour)
{
    if (!program.Build(name, std::string(colour) + VERTEX_SHADER, std::string(colour) + FRAGMENT_SHADER))
        return false;
    viewProjectionLocation = program.Uniform("u_viewProjection");
    lightLocation = program.Uniform("u_toLight");
    return true;
}

void ShapePass::Shading::Use(const Mat4& viewProjection) const
{
    program.Use();
    program.SetMatrix(viewProjectionLocation, viewProjection);
    glUniform3f(lightLocation, TO_LIGHT.x, TO_LIGHT.y, TO_LIGHT.z);
}

bool ShapePass::Init()
{
    if (!boxShading.Build("box shapes", FLAT_COLOUR) || !roundShading.Build("round shapes", SMOOTH_COLOUR))
        return false;
    for (int view = 0; view < BOX_VIEW_COUNT; ++view)
        Upload(SolidFor(ShapeKind::Box, view), BuildBoxView(view));
    for (const ShapeKind kind : {ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Blob})
        for (int level = 0; level < LEVEL_COUNT; ++level)
            Upload(SolidFor(kind, level), BuildShapeMesh(kind, ROUND_SEGMENT_LEVELS[level]));
    glBindVertexArray(0);
    return true;
}

void ShapePass::Collect(const World& world, const Eye& eye)
{
    drawn = 0;
    drawCalls = 0;
    triangles = 0;
    for (Solid& s : solids) {
        s.opaque.clear();
        s.translucent.clear();
    }
    for (const MeshShape* shape : MeshShape::Visible(world)) {
        if (shape->color.a <= 0.0f)
            continue;
        const Transform& t = shape->transform();
        // The solids are symmetric, so a mirrored object draws the same with its scale made positive; that
        // keeps the winding, and face culling, right.
        const Vec3 s = Scale(t.LossyScale(), shape->size);
        const Vec3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
        if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
            continue;
        const Vec3 p = t.Position();
        if (eye.volume && !eye.volume->Sees(p, 0.5f * Length(scale)))
            continue;
        ++drawn;
        const Quat q = t.Rotation();
        const auto& c = shape->color;
        const int variant = shape->shape == ShapeKind::Box
                                ? BoxViewFor(q.Inverse().Rotate(eye.forward))
                                : RoundLevelFor(RoundRadius(shape->shape, scale) * eye.pixelsPerUnit);
        Solid& solid = SolidFor(shape->shape, variant);
        // A blob fades to its rim, so it always blends.
        (c.a < 1.0f || shape->shape == ShapeKind::Blob ? solid.translucent : solid.opaque)
            .push_back({{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {scale.x, scale.y, scale.z}, {c.r, c.g, c.b, c.a}});
    }
}

void ShapePass::DrawGroup(Solid& solid, const std::vector<Instance>& group, bool flush)
{
    if (group.empty())
        return;
    glBindVertexArray(solid.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, solid.instances);
    const auto bytes = static_cast<GLsizeiptr>(group.size() * sizeof(Instance));
    if (bytes > solid.instanceCapacity) {
        solid.instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, solid.instanceCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, group.data());
    glDrawElementsInstanced(GL_TRIANGLES, solid.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(group.size()));
    ++drawCalls;
    const int groupTriangles = solid.indexCount / 3 * static_cast<int>(group.size());
    triangles += groupTriangles;
    // Every flush costs the rasteriser a pass over all its tiles, more than a small group is worth.
    if (flush && groupTriangles >= FLUSH_MIN_TRIANGLES)
        glFlush();
}

void ShapePass::DrawGroups(bool translucent, const Eye& eye)
{
    // The boxes' solids come first, so each shading is chosen once.
    for (std::size_t i = 0; i < solids.size(); ++i) {
        if (i == 0 || i == BOX_VIEW_COUNT)
            (i == 0 ? boxShading : roundShading).Use(eye.viewProjection);
        DrawGroup(solids[i], translucent ? solids[i].translucent : solids[i].opaque, eye.flushEachGroup);
    }
}

void ShapePass::Draw(const World& world, const Eye& eye)
{
    Collect(world, eye);
    if (!boxShading.program.IsValid() || !roundShading.program.IsValid())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Outward faces turn counter-clockwise by the right-hand rule in world space; the camera's projection
    // keeps the world's handedness with depth going into the screen, so on screen they turn clockwise.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    // The passes after this one leave blending on. An opaque fragment blends to itself, but a software
    // rasteriser still reads every pixel under it to do so: about a seventh of a fully built frame on one thread.
    glDisable(GL_BLEND);
    DrawGroups(false, eye);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blending order matters only between overlapping translucent shapes of different colours, and those are
    // rare: the blob shadows, most of the translucent shapes, are black and blend alike in any order.
    DrawGroups(true, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace engine
