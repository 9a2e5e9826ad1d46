/*
 * Runs a frame's passes in a fixed order over one clear and gathers their counts into the frame's
 * statistics. DrawFrame clears, then draws shapes, world particles, UI and screen particles;
 * without a camera only the UI and the screen particles remain, and without a world only the
 * clear. The particle pass runs twice in a full frame, so its draw calls and fragments are summed
 * over both runs. Fragment counting wraps each pass in a scoped query.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/Gl.h"
#include "engine/render/Mat4.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/ShapePass.h"
#include "engine/render/UiPass.h"
#include "engine/scene/Camera.h"

#include <algorithm>

namespace engine {

std::filesystem::path& Renderer::FontPath()
{
    static std::filesystem::path path = YOLK_FONT_PATH;
    return path;
}

std::string Renderer::DeviceName()
{
    // glGetString returns null when it fails, and a std::string must not be built from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(name ? name : "unknown renderer") + ", OpenGL " + (version ? version : "?");
}

bool Renderer::IsSoftwareRenderer(std::string_view rendererName)
{
    // Looks for the name anywhere in the string, case-sensitively, since drivers put further
    // details around it.
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (rendererName.find(software) != std::string_view::npos)
            return true;
    return false;
}

void Renderer::Finish() { glFinish(); }

bool& Renderer::CullOffScreen()
{
    static bool cull = true;
    return cull;
}

bool& Renderer::CountFragments()
{
    static bool count = false;
    return count;
}

namespace {

#if defined(__EMSCRIPTEN__)
// OpenGL ES has no count of the fragments drawn, only whether any were.
struct FragmentCount {
    explicit FragmentCount(long&) {}
};
#else
// Adds the fragments drawn during its lifetime to `total` when counting is on.
class FragmentCount {
public:
    // With counting off, query stays 0, which tells the destructor that there is nothing to end.
    explicit FragmentCount(long& into) : total(into)
    {
        if (!Renderer::CountFragments())
            return;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
    }
    ~FragmentCount()
    {
        if (!query)
            return;
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint passed = 0;
        // Asking for the result blocks until the GPU has it.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
        glDeleteQueries(1, &query);
        // The -1 that means "not counted" is raised to 0 before adding, so two passes of 300 and
        // 50 fragments go from -1 to 300 to 350.
        total = std::max(total, 0L) + static_cast<long>(passed);
    }
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;

private:
    long& total;
    GLuint query = 0;
};
#endif

}  // namespace

Renderer::Renderer()
    : shapes(std::make_unique<ShapePass>()), particles(std::make_unique<ParticlePass>()), ui(std::make_unique<UiPass>())
{
}

// Defined here, where the pass types are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
Renderer::~Renderer() = default;

bool Renderer::Init()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRenderer = name && IsSoftwareRenderer(name);
    return shapes->Init() && particles->Init() && ui->Init(FontPath());
}

void Renderer::DrawFrame(int width, int height) { DrawFrame(width, height, width, height); }

void Renderer::DrawFrame(int width, int height, int viewportWidth, int viewportHeight)
{
    glViewport(0, 0, viewportWidth, viewportHeight);
    const Camera* camera = World::CurrentOrNull() ? Camera::Main() : nullptr;
    const Camera::Color background = camera ? camera->backgroundColor : Camera::Color{0.0f, 0.0f, 0.0f, 1.0f};
    glClearColor(background.r, background.g, background.b, background.a);
    // glClear leaves the depth buffer untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Reset before the early return, so a frame without a world doesn't report the previous
    // frame's counts.
    stats = {};
    if (!World::CurrentOrNull())
        return;

    const Mat4 screen = Mat4::ScreenPixels(static_cast<float>(width), static_cast<float>(height));
    // A layout 800 pixels wide in a viewport of 1600 gives 2 viewport pixels per layout unit.
    const Vec2 pixelsPerUnit{static_cast<float>(viewportWidth) / static_cast<float>(width),
                             static_cast<float>(viewportHeight) / static_cast<float>(height)};
    if (!camera) {
        {
            // The braces end this count before the next begins: OpenGL allows only one active
            // query of a target at a time.
            const FragmentCount count(stats.uiFragments);
            ui->Draw(nullptr, screen, pixelsPerUnit);
        }
        const FragmentCount count(stats.particleFragments);
        particles->Draw(World::Current(), screen, Vec3::Right(), Vec3::Up(), true);
        CountUiAndParticles(0);
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 view = Mat4::OrthographicView(*camera, aspect);
    const Camera::ViewVolume volume = camera->View(aspect);
    const World& world = World::Current();
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // The pixels per world unit choose how finely round shapes are cut: a height of 720 over a
    // half height of 5 gives 72. Flushing after large groups is kept to software renderers drawing
    // into a framebuffer other than the window's.
    const ShapePass::Eye eye{view, CullOffScreen() ? &volume : nullptr, camera->transform().Forward(),
                             static_cast<float>(height) / (2.0f * camera->HalfHeight(aspect)),
                             softwareRenderer && framebuffer != 0};
    {
        const FragmentCount count(stats.shapeFragments);
        shapes->Draw(world, eye);
    }
    stats.shapesDrawn = shapes->DrawnLastFrame();
    stats.shapeDrawCalls = shapes->DrawCallsLastFrame();
    stats.shapeTriangles = shapes->TrianglesLastFrame();
    int worldParticleCalls = 0;
    {
        const FragmentCount count(stats.particleFragments);
        particles->Draw(world, view, camera->transform().Right(), camera->transform().Up(), false);
        // Read now, because the screen pass below replaces the particle pass's count.
        worldParticleCalls = particles->DrawCallsLastPass();
    }
    {
        const FragmentCount count(stats.uiFragments);
        ui->Draw(&view, screen, pixelsPerUnit);
    }
    const FragmentCount count(stats.particleFragments);
    particles->Draw(world, screen, Vec3::Right(), Vec3::Up(), true);
    CountUiAndParticles(worldParticleCalls);
}

// Call it after the frame's last particle pass; worldParticleCalls carries the calls of the
// earlier one, or 0 if there was none.
void Renderer::CountUiAndParticles(int worldParticleCalls)
{
    stats.uiQuads = ui->QuadsLastFrame();
    stats.uiDrawCalls = ui->DrawCallsLastFrame();
    stats.particleDrawCalls = worldParticleCalls + particles->DrawCallsLastPass();
}

}  // namespace engine
