// One rendered frame at 750 x 1334 in the offscreen context (software OpenGL on a bare machine): 500 shapes
// under the game's tilted orthographic camera, plus a screen full of UI: panels, icons and text labels.
// The game's main window does not exist yet, so the UI here is a stand-in of similar weight: 60 images
// and 40 labels on a screen-space canvas, with a world-space canvas of 20 tips over the shapes.

#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

// Counting replacement of the global allocator; malloc and free pair up here by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int WIDTH = 750;
constexpr int HEIGHT = 1334;

engine::RectTransform* Rect(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size)
{
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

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

void AddScreenUi(engine::World& world)
{
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 60; ++i) {
        engine::GameObject* go = world.CreateObject("Image" + std::to_string(i), &canvas->transform);
        const float x = 75.0f + static_cast<float>(i % 5) * 150.0f - 375.0f;
        const float y = 600.0f - static_cast<float>(i / 5) * 105.0f;
        Rect(go, {0.5f, 0.5f}, {x, y}, {140.0f, 95.0f});
        auto* image = go->AddComponent<engine::Image>();
        image->color = {1.0f, 0.9f, 0.6f, i % 3 == 0 ? 0.6f : 1.0f};
    }
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = world.CreateObject("Label" + std::to_string(i), &canvas->transform);
        const float x = static_cast<float>(i % 4) * 180.0f - 270.0f;
        const float y = 620.0f - static_cast<float>(i / 4) * 125.0f;
        Rect(go, {0.5f, 0.5f}, {x, y}, {175.0f, 60.0f});
        auto* text = go->AddComponent<engine::Text>();
        text->text = i % 2 ? "12.34K" : "Gold <size=40>x2</size>";
        text->fontSize = 30.0f;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = {0.2f, 0.1f, 0.0f, 1.0f};
    }
}

void AddWorldUi(engine::World& world)
{
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* canvas = world.CreateObject("Tip" + std::to_string(i));
        canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
        canvas->transform.SetPosition({static_cast<float>(i % 5) * 5.0f - 12.0f, 2.0f, static_cast<float>(i / 5) * 5.0f - 8.0f});
        canvas->transform.SetLocalScale({0.01f, 0.01f, 0.01f});
        canvas->transform.SetEulerAngles({45.0f, -26.499f, 0.0f});
        Rect(canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
        engine::GameObject* bg = world.CreateObject("Bg", &canvas->transform);
        bg->AddComponent<engine::Image>()->color = {0.1f, 0.6f, 0.2f, 1.0f};
        engine::GameObject* label = world.CreateObject("Text", &canvas->transform);
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Unlock 100";
        text->fontSize = 32.0f;
        text->alignment = engine::TextAnchor::MiddleCenter;
    }
}

void RenderFactoryFrame(benchmark::State& state)
{
    if (const std::string why = engine::OffscreenUnavailableReason(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::Platform().screenWidth = WIDTH;
    engine::Platform().screenHeight = HEIGHT;
    engine::World world;
    world.MakeCurrent();
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform.SetPosition({-4.0f, 11.3f, -14.0f});
    cameraObject->transform.SetEulerAngles({45.0f, 26.499f, 0.0f});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 12.0f;
    AddShapes(world);
    AddScreenUi(world);
    AddWorldUi(world);
    for (int i = 0; i < 3; ++i)   // warm up: shaders, glyphs, buffers
        engine::RenderOffscreenFrame(WIDTH, HEIGHT);
    // To look at the measured frame: BENCH_RENDER_PNG=frame.png bench_render
    if (const char* png = std::getenv("BENCH_RENDER_PNG"))
        engine::RenderToPng(png, WIDTH, HEIGHT);

    std::vector<double> frameMs;
    frameMs.reserve(1 << 20);
    const long before = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!engine::RenderOffscreenFrame(WIDTH, HEIGHT)) {
            state.SkipWithError("the frame could not be drawn");
            break;
        }
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const long made = allocations.load() - before;
    if (frameMs.empty())
        return;
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frameMs.size());
}

}  // namespace

BENCHMARK(RenderFactoryFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
