// Animator posing and particle stepping, the per-frame work of what moves on screen without changing the
// game: a world of chickens walking (an animator posing six parts each) and a world of smoking effects; and the
// main window's coins flying from the collect button to the money bar, thrown again and again.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "windows/CoinFlight.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A walk cycle over six parts: body bob, two legs, head nod, two wings; eased keys, as the game's clips are.
const char* WALK = R"({"length": 0.5, "loop": true, "curves": [
    {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.125, [0, 0.04, 0], "ease"], [0.25, [0, 0, 0]],
        [0.375, [0, 0.04, 0], "ease"], [0.5, [0, 0, 0]]]},
    {"path": "LegL", "property": "rotation", "keys": [[0, [30, 0, 0]], [0.25, [-30, 0, 0], "ease"], [0.5, [30, 0, 0]]]},
    {"path": "LegR", "property": "rotation", "keys": [[0, [-30, 0, 0]], [0.25, [30, 0, 0], "ease"], [0.5, [-30, 0, 0]]]},
    {"path": "Body/Head", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.25, [12, 0, 0], "ease"], [0.5, [0, 0, 0]]]},
    {"path": "Body/WingL", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.25, [0, 0, 20]], [0.5, [0, 0, 0]]]},
    {"path": "Body/WingR", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.25, [0, 0, -20]], [0.5, [0, 0, 0]]]}]})";
constexpr int ANIMATED_NODES = 6;

void AddChicken(engine::World& world, const engine::AnimationClip& walk, int i)
{
    engine::GameObject* animal = world.CreateObject("animal");
    animal->transform.SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
    engine::GameObject* body = world.CreateObject("Body", &animal->transform);
    for (const char* part : {"Head", "WingL", "WingR"})
        world.CreateObject(part, &body->transform)->AddComponent<engine::MeshShape>();
    for (const char* leg : {"LegL", "LegR"})
        world.CreateObject(leg, &animal->transform)->AddComponent<engine::MeshShape>();
    auto* anim = animal->AddComponent<engine::Animator>();
    anim->AddState({"Walk", &walk, 0.0f, false, "", 1.0f});
    // Spread the chickens over the cycle, as a line of them is.
    anim->speed = 1.0f + static_cast<float>(i % 7) * 0.05f;
}

void BM_AnimatorPose(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::AnimationClip walk;
    std::string error;
    engine::AnimationClip::FromJson(nlohmann::json::parse(WALK), walk, error);
    engine::World world;
    world.MakeCurrent();
    for (int i = 0; i < count; ++i)
        AddChicken(world, walk, i);
    world.Step(FRAME);   // first frame: clips bound, rest poses read
    const long before = bench::Allocations();
    for (auto _ : state)
        world.Step(FRAME);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["ns_per_node"] = benchmark::Counter(frames * count * ANIMATED_NODES,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ParticleStep(benchmark::State& state)
{
    const int effects = static_cast<int>(state.range(0));
    engine::ParticlePreset smoke;
    std::string error;
    engine::ParticlePreset::FromJson(nlohmann::json::parse(R"({"burst": 0, "rate": 60, "loop": true,
        "lifetime": [0.8, 1.2], "speed": [0.4, 0.8], "spread": 25, "gravity": [0, 0.5, 0], "maxParticles": 96})"),
                                     smoke, error);
    engine::World world;
    world.MakeCurrent();
    for (int i = 0; i < effects; ++i) {
        engine::GameObject* node = world.CreateObject("FX_smoke");
        node->transform.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        auto* fx = node->AddComponent<engine::ParticleEffect>();
        fx->SetPreset(&smoke);
        fx->Play();
    }
    for (int i = 0; i < 120; ++i)   // two seconds: emission and deaths in balance
        world.Step(FRAME);
    long alive = 0;
    for (const engine::ParticleEffect* fx : engine::ParticleEffect::All(world))
        alive += fx->AliveCount();
    const long before = bench::Allocations();
    for (auto _ : state)
        world.Step(FRAME);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["particles"] = static_cast<double>(alive);
    state.counters["ns_per_particle"] = benchmark::Counter(frames * static_cast<double>(alive),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

engine::GameObject* UiNode(engine::World& world, const char* name, engine::Transform* parent, engine::Vec2 at)
{
    engine::GameObject* go = world.CreateObject(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {54.0f, 54.0f};
    return go;
}

void BM_CoinFlight(benchmark::State& state)
{
    engine::World world;
    world.MakeCurrent();
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* coins = world.CreateObject("CoinFly", &canvas->transform);
    for (int i = 0; i < 12; ++i)
        UiNode(world, "Coin", &coins->transform, {});
    const engine::GameObject* from = UiNode(world, "btnCollect", &canvas->transform, {200.0f, -500.0f});
    const engine::GameObject* to = UiNode(world, "icon", &canvas->transform, {-120.0f, 600.0f});
    windows::CoinFlight flight(coins->transform, &from->transform, &to->transform);
    int frame = 0;
    auto step = [&] {
        if (frame++ % 20 == 0)   // a collection every third of a second: coins are always in the air
            flight.Throw();
        flight.Step(FRAME);
    };
    for (int i = 0; i < 120; ++i)
        step();
    const long before = bench::Allocations();
    for (auto _ : state)
        step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["flying"] = flight.Flying();
}

}  // namespace

// 300 chickens is more than a fully built factory walks at once; 30 shows the same work in cache.
BENCHMARK(BM_AnimatorPose)->Arg(300)->Arg(30);
// The game has at most a few dozen effects; 40 smoking ones is its busiest moment.
BENCHMARK(BM_ParticleStep)->Arg(40)->Arg(4);
BENCHMARK(BM_CoinFlight);
