#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

// Every allocation of the program is counted, so a benchmark can show that a running frame makes none.

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float DURATION = 1.0e6f;

enum class Kind { CatmullRomPath, LinearPath, Move };

void StartTweens(engine::World& world, Kind kind, int count)
{
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = world.CreateObject("Egg(Clone)");
        const float x = static_cast<float>(i % 50);
        const float z = static_cast<float>(i / 50);
        item->transform.SetPosition({x, 0, z});
        switch (kind) {
        case Kind::CatmullRomPath:
            engine::Tweens::MovePath(item->transform, {{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x + 2, 1, z + 1}},
                                     DURATION, engine::PathType::CatmullRom, 10)
                .SetEase(engine::Ease::Linear);
            break;
        case Kind::LinearPath:
            engine::Tweens::MovePath(item->transform, {{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x + 2, 1, z + 1}},
                                     DURATION, engine::PathType::Linear, 10)
                .SetEase(engine::Ease::Linear);
            break;
        case Kind::Move:
            engine::Tweens::Move(item->transform, {x, 5, z}, DURATION);
            break;
        }
    }
}

// The timed frames: the runner's steps, with allocations per frame and the time per tween.
void StepAndReport(benchmark::State& state, engine::TweenRunner& runner, int count)
{
    const long before = bench::Allocations();
    for (auto _ : state)
        runner.Step(FRAME, FRAME);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["ns_per_tween"] = benchmark::Counter(frames * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunTweenUpdate(benchmark::State& state, Kind kind)
{
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    world.MakeCurrent();
    StartTweens(world, kind, count);
    engine::TweenRunner& runner = world.Tweens();
    runner.Step(FRAME, FRAME);   // first step: start values read, paths built
    StepAndReport(state, runner, count);
    if (runner.ActiveCount() != static_cast<std::size_t>(count))
        state.SkipWithError("tweens ended early");
}

void BM_TweenUpdateCatmullRomPaths(benchmark::State& state) { RunTweenUpdate(state, Kind::CatmullRomPath); }
void BM_TweenUpdateLinearPaths(benchmark::State& state) { RunTweenUpdate(state, Kind::LinearPath); }
void BM_TweenUpdateMoves(benchmark::State& state) { RunTweenUpdate(state, Kind::Move); }

// The whole frame of a world whose only work is 2,000 path tweens.
void BM_WorldStepWithPathTweens(benchmark::State& state)
{
    engine::World world;
    world.MakeCurrent();
    StartTweens(world, Kind::CatmullRomPath, 2000);
    world.Step(FRAME);
    const long before = bench::Allocations();
    for (auto _ : state)
        world.Step(FRAME);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) /
                                         static_cast<double>(state.iterations());
}


// The game's case: items are children of the factory's node (placed at an offset, as a factory may be), and
// each moves along a short straight leg that ends every few frames, whose completion starts the next leg, as
// an item riding from machine to machine does. Ending and restarting tweens, parented targets and the
// completion actions are all in the figure.
void BM_TweenLegsOfParentedItems(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool turnedParent = state.range(1) != 0;
    engine::World world;
    world.MakeCurrent();
    engine::GameObject* factory = world.CreateObject("Factory_1(Clone)");
    factory->transform.SetPosition({3, 0, -2});
    if (turnedParent)
        factory->transform.SetEulerAngles({0, 30, 0});
    struct Leg {
        engine::Transform* item;
        int legs = 0;
    };
    std::vector<Leg> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = world.CreateObject("Egg(Clone)", &factory->transform);
        item->transform.SetLocalPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        items.push_back({&item->transform});
    }
    std::function<void(Leg&)> next = [&next](Leg& leg) {
        ++leg.legs;
        const engine::Vec3 at = leg.item->Position();
        // Five to eight frames a leg, so some tween ends in almost every frame.
        const float seconds = (5.0f + static_cast<float>(leg.legs % 4)) * FRAME;
        engine::Tweens::MovePath(*leg.item, {at, at + engine::Vec3{0.5f, 0, 0}}, seconds, engine::PathType::Linear, 10)
            .SetEase(engine::Ease::Linear)
            .OnComplete([&next, &leg] { next(leg); });
    };
    for (Leg& leg : items)
        next(leg);
    engine::TweenRunner& runner = world.Tweens();
    for (int warm = 0; warm < 60; ++warm)
        runner.Step(FRAME, FRAME);
    StepAndReport(state, runner, count);
}

// What a catch in the factory does, many times a second: a routine starts, waits, and sends an item along a
// curved leg whose completion action captures more than std::function keeps inline (a target, a point, a
// count); the arrival starts the next routine. Frames, entries, paths and actions are all reused once warm.
struct Catcher : engine::Component {
    engine::Transform* item = nullptr;
    int legs = 0;

    engine::Routine Catch(float wait)
    {
        co_await engine::Wait(wait);
        const engine::Vec3 at = item->Position();
        const engine::Vec3 drop = at + engine::Vec3{0.5f, 0, 0};
        const float seconds = (4.0f + static_cast<float>(legs % 3)) * FRAME;
        engine::Tweens::MovePath(*item, {at + engine::Vec3{0.2f, 0.3f, 0}, drop, drop + engine::Vec3{0, -0.1f, 0}},
                                 seconds, engine::PathType::CatmullRom, 10)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this, drop, seconds] {
                ++legs;
                item->SetPosition(drop - engine::Vec3{0.5f, 0, 0});
                StartRoutine(Catch(seconds * 0.5f), "Catch");
            });
    }
};

void BM_CatchRoutinesWithCurvedLegs(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    world.MakeCurrent();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* arm = world.CreateObject("Arm");
        engine::GameObject* egg = world.CreateObject("Egg(Clone)");
        egg->transform.SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
        auto* catcher = arm->AddComponent<Catcher>();
        catcher->item = &egg->transform;
        catcher->StartRoutine(catcher->Catch(static_cast<float>(i % 7) * FRAME), "Catch");
    }
    for (int warm = 0; warm < 120; ++warm)
        world.Step(FRAME);
    const auto legsSoFar = [&world] {
        long legs = 0;
        for (const Catcher* c : world.FindObjectsOfType<Catcher>())
            legs += c->legs;
        return legs;
    };
    const long legsBefore = legsSoFar();
    const long before = bench::Allocations();
    for (auto _ : state)
        world.Step(FRAME);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["legs_per_frame"] = static_cast<double>(legsSoFar() - legsBefore) / frames;
}

}  // namespace


// 2,000 is the figure that matters; 200 shows what the same work costs when it all stays in cache.
BENCHMARK(BM_TweenUpdateCatmullRomPaths)->Arg(2000)->Arg(200);
BENCHMARK(BM_TweenUpdateLinearPaths)->Arg(2000)->Arg(200);
BENCHMARK(BM_TweenUpdateMoves)->Arg(2000)->Arg(200);
BENCHMARK(BM_WorldStepWithPathTweens);
// 300 legs in flight is the fully built factory's figure; the second argument turns the factory's node.
BENCHMARK(BM_TweenLegsOfParentedItems)->Args({300, 0})->Args({300, 1})->Args({2000, 0});
// 200 catches in flight is about what the fully built factory runs.
BENCHMARK(BM_CatchRoutinesWithCurvedLegs)->Arg(200);
