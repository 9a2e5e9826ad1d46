// One rendered frame at 750 x 1334 in the offscreen context (software OpenGL on a bare machine): the world the
// game builds at start-up, with its main window open, plus 500 shapes under the game's tilted orthographic
// camera and a world-space canvas of 20 tips over them.

#include "game/GameComponents.h"
#include "app/Singleton.h"
#include "engine/backend/OffscreenContext.h"
#include "engine/backend/Screenshot.h"
#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Template.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int WIDTH = 750;
constexpr int HEIGHT = 1334;
constexpr float FRAME = 1.0f / 60.0f;

void AddShapes(engine::World& world)
{
    const engine::ShapeKind kinds[] = {engine::ShapeKind::Box, engine::ShapeKind::Sphere, engine::ShapeKind::Cylinder};
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* go = world.CreateObject("Shape" + std::to_string(i));
        go->transform.SetPosition({static_cast<float>(i % 25) * 1.2f - 15.0f, 0.0f, static_cast<float>(i / 25) * 1.2f - 12.0f});
        go->transform.SetEulerAngles({0.0f, static_cast<float>(i * 7 % 90), 0.0f});
        auto* shape = go->AddComponent<engine::MeshShape>();
        // Mostly boxes, as the factory's machines, belts and cartons are.
        shape->shape = i % 5 < 3 ? kinds[0] : kinds[1 + i % 2];
        shape->size = {0.8f, 0.6f + static_cast<float>(i % 4) * 0.2f, 0.8f};
        shape->color = {0.4f + static_cast<float>(i % 3) * 0.2f, 0.5f, 0.9f - static_cast<float>(i % 4) * 0.2f, 1.0f};
    }
}

void AddWorldUi(engine::World& world)
{
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* canvas = world.CreateObject("Tip" + std::to_string(i));
        canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
        canvas->transform.SetPosition({static_cast<float>(i % 5) * 5.0f - 12.0f, 2.0f, static_cast<float>(i / 5) * 5.0f - 8.0f});
        canvas->transform.SetLocalScale({0.01f, 0.01f, 0.01f});
        canvas->transform.SetEulerAngles({45.0f, 0.0f, 0.0f});   // facing the game's camera
        auto* rt = canvas->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {200.0f, 80.0f};
        engine::GameObject* bg = world.CreateObject("Bg", &canvas->transform);
        bg->AddComponent<engine::Image>()->color = {0.1f, 0.6f, 0.2f, 1.0f};
        engine::GameObject* label = world.CreateObject("Text", &canvas->transform);
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Unlock 100";
        text->fontSize = 32.0f;
        text->alignment = engine::TextAnchor::MiddleCenter;
    }
}

// Singletons hold scene objects: they go while the world still exists.
struct SingletonResetAtEnd {
    ~SingletonResetAtEnd() { app::SingletonRegistry::ResetAll(); }
};

// The fully built factory of bench/fixtures/full, written into the in-memory preference store.
void LoadFullFixture()
{
    std::ifstream in(std::string(YOLK_ASSETS_DIR) + "/../bench/fixtures/full/prefs.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded())
        return;
    const nlohmann::json ints = prefs.value("int", nlohmann::json::object());
    const nlohmann::json texts = prefs.value("string", nlohmann::json::object());
    for (const auto& [key, value] : ints.items())
        engine::PlayerPrefs::SetInt(key, value.get<int>());
    for (const auto& [key, value] : texts.items())
        engine::PlayerPrefs::SetString(key, value.get<std::string>());
}

// The game's own start-up: its components, its assets (BENCH_ASSETS=DIR renders another assets folder, an
// older tree's say, with this program), fresh singletons, a fresh preference store (the full fixture's when
// asked) and its first scene; the first frame runs the start-up steps and opens the main window, and
// `frames` - 1 more frames of play follow. False when the main window did not open. The benchmark library
// calls a benchmark more than once, so every run starts from nothing.
bool BuildGameWorld(engine::World& world, bool fullFactory, int frames)
{
    app::SingletonRegistry::ResetAll();
    game::RegisterGameComponents();
    const char* assets = std::getenv("BENCH_ASSETS");
    engine::Assets::SetRoot(assets ? assets : YOLK_ASSETS_DIR);
    engine::PlayerPrefs::OpenInMemory();
    if (fullFactory)
        LoadFullFixture();
    world.MakeCurrent();
    // The start-up's log lines would bury the benchmark's table; its errors are counted instead.
    engine::Log::ResetCounts();
    engine::Log::SetStderrEnabled(false);
    engine::Template::LoadScene("Scenes/Main");
    for (int i = 0; i < frames; ++i)
        world.Step(FRAME);
    engine::Log::SetStderrEnabled(true);
    return world.FindAnywhere("Win_MainWindow/Root") != nullptr;
}

// Sets the screen; false, with the reason given to the benchmark, when no OpenGL context can be had.
bool ScreenReady(benchmark::State& state)
{
    if (const std::string why = engine::OffscreenUnavailableReason(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return false;
    }
    engine::Platform().screenWidth = WIDTH;
    engine::Platform().screenHeight = HEIGHT;
    return true;
}

double CpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Times of the measured frames in milliseconds, each list sorted. Besides the wall clock, the processor time
// of the whole process (every thread of the software renderer) and of the calling thread (where the driver
// transforms and bins the triangles): a busy machine stretches the wall clock far more than either.
struct FrameTimes {
    std::vector<double> wall, process, thread;
    long allocations = 0;   // made during the timed frames

    static double Median(const std::vector<double>& sorted) { return sorted[sorted.size() / 2]; }
    static double P95(const std::vector<double>& sorted) { return sorted[sorted.size() * 95 / 100]; }
};

// Draws the frames the benchmark asks for after a warm-up (shaders, glyphs, sprite textures, buffers).
// To look at the measured frame: BENCH_RENDER_PNG=frame.png bench_render
FrameTimes TimeFrames(benchmark::State& state)
{
    for (int i = 0; i < 3; ++i)
        engine::RenderOffscreenFrame(WIDTH, HEIGHT);
    if (const char* png = std::getenv("BENCH_RENDER_PNG"))
        engine::RenderToPng(png, WIDTH, HEIGHT);
    FrameTimes times;
    for (std::vector<double>* list : {&times.wall, &times.process, &times.thread})
        list->reserve(1 << 20);
    const long before = bench::Allocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (!engine::RenderOffscreenFrame(WIDTH, HEIGHT)) {
            state.SkipWithError("the frame could not be drawn");
            break;
        }
        times.thread.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        times.process.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart);
        times.wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    times.allocations = bench::Allocations() - before;
    for (std::vector<double>* list : {&times.wall, &times.process, &times.thread})
        std::sort(list->begin(), list->end());
    return times;
}

// One more frame, untimed, that counts the fragments each pass shaded: "shape_fragments" and the others per
// pass, and "overdraw", all of them over the screen's pixels. A frame bound by filling pixels is as slow as
// these are many.
void CountFragments(benchmark::State& state)
{
    engine::Renderer::CountFragments() = true;
    engine::RenderOffscreenFrame(WIDTH, HEIGHT);
    engine::Renderer::CountFragments() = false;
    const engine::FrameStats& counted = engine::OffscreenContext::Shared()->GetRenderer().LastFrame();
    if (counted.shapeFragments < 0)
        return;
    const long particles = std::max(counted.particleFragments, 0L);
    const long ui = std::max(counted.uiFragments, 0L);
    state.counters["shape_fragments"] = static_cast<double>(counted.shapeFragments);
    state.counters["particle_fragments"] = static_cast<double>(particles);
    state.counters["ui_fragments"] = static_cast<double>(ui);
    state.counters["overdraw"] =
        static_cast<double>(counted.shapeFragments + particles + ui) / static_cast<double>(WIDTH * HEIGHT);
}

void RenderGameFrame(benchmark::State& state)
{
    if (!ScreenReady(state))
        return;
    engine::World world;
    const SingletonResetAtEnd resetAtEnd;
    if (!BuildGameWorld(world, false, 1)) {
        state.SkipWithError("the game's main window did not open");
        return;
    }
    AddShapes(world);
    AddWorldUi(world);
    const FrameTimes times = TimeFrames(state);
    if (times.wall.empty())
        return;
    state.counters["median_ms"] = FrameTimes::Median(times.wall);
    state.counters["allocs_per_frame"] = static_cast<double>(times.allocations) / static_cast<double>(times.wall.size());
    state.counters["startup_errors"] = static_cast<double>(engine::Log::Count(engine::LogLevel::Error));
}

// The fully built factory after 20 s of play (chickens on the line, items in flight), seen from the default
// camera (first argument 0) and zoomed all the way out over the halls (1): what a later frame budget holds.
// The second argument is 1 when shapes the camera does not see are skipped, 0 when every shape is drawn, so
// one run shows what culling saves. "shapes" counts every enabled shape, "shapes_drawn" those drawn,
// "triangles" the shapes' triangles submitted and "draw_calls" the calls of every pass in the last frame;
// the fragment counts come from one frame more (CountFragments).
void RenderFullFactoryFrame(benchmark::State& state)
{
    if (!ScreenReady(state))
        return;
    engine::World world;
    const SingletonResetAtEnd resetAtEnd;
    engine::Camera* camera = BuildGameWorld(world, true, 20 * 60) ? engine::Camera::Main() : nullptr;
    if (!camera) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (state.range(0) == 1) {
        camera->orthographicSize = 16.0f;
        camera->transform().SetPosition({13.0f, 11.3f, -12.0f});
    }
    struct CullingAsBefore {
        ~CullingAsBefore() { engine::Renderer::CullOffScreen() = true; }
    } cullingAsBefore;
    engine::Renderer::CullOffScreen() = state.range(1) != 0;
    const FrameTimes times = TimeFrames(state);
    if (times.wall.empty())
        return;
    state.counters["median_ms"] = FrameTimes::Median(times.wall);
    state.counters["p95_ms"] = FrameTimes::P95(times.wall);
    state.counters["cpu_ms"] = FrameTimes::Median(times.process);
    state.counters["main_cpu_ms"] = FrameTimes::Median(times.thread);
    state.counters["allocs_per_frame"] = static_cast<double>(times.allocations) / static_cast<double>(times.wall.size());
    const engine::FrameStats& drawn = engine::OffscreenContext::Shared()->GetRenderer().LastFrame();
    state.counters["shapes"] = static_cast<double>(engine::MeshShape::Visible(engine::World::Current()).size());
    state.counters["shapes_drawn"] = drawn.shapesDrawn;
    state.counters["triangles"] = drawn.shapeTriangles;
    state.counters["draw_calls"] = drawn.shapeDrawCalls + drawn.uiDrawCalls + drawn.particleDrawCalls;
    state.counters["ui_quads"] = drawn.uiQuads;
    CountFragments(state);
}

}  // namespace

BENCHMARK(RenderFullFactoryFrame)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RenderGameFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
