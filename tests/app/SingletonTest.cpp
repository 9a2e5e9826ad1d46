/*
 * Checks how the two singleton bases make, find, keep and drop their instance, and how
 * `CoDelegator` runs coroutines for code that is not a component. `Counter` is a plain object made
 * on first use, while `Solo` lives as a component in the fixture's world, so its tests place or
 * destroy game objects around the calls to `Instance`.
 */
#include "app/CoDelegator.h"
#include "app/Singleton.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

struct Counter : app::Singleton<Counter> {
    int value = 0;
};

struct Solo : app::SingletonComponent<Solo> {};

class SingletonTest : public testing_support::GameTest {};

TEST_F(SingletonTest, PlainSingletonIsMadeOnFirstUseAndKeptUntilReset)
{
    EXPECT_FALSE(Counter::Exists());
    Counter::Instance().value = 3;
    EXPECT_EQ(Counter::Instance().value, 3);
    app::SingletonRegistry::ResetAll();
    EXPECT_FALSE(Counter::Exists());
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(SingletonTest, ComponentSingletonMakesAnObjectNamedAfterItsClass)
{
    Solo& solo = Solo::Instance();
    EXPECT_EQ(solo.gameObject->name, "Solo");
    EXPECT_EQ(&Solo::Instance(), &solo);
}

TEST_F(SingletonTest, ComponentSingletonFindsAnExistingComponentFirst)
{
    auto* placed = world->CreateObject("placed")->AddComponent<Solo>();
    EXPECT_EQ(&Solo::Instance(), placed);
    // No root of that name means `Instance` took the placed component and made no object of its
    // own.
    EXPECT_EQ(world->FindRoot("Solo"), nullptr);
}

TEST_F(SingletonTest, ASecondComponentDestroysItselfAndItsObjectWithAWarning)
{
    auto* first = world->CreateObject("first")->AddComponent<app::CoDelegator>();
    auto* secondObject = world->CreateObject("second");
    secondObject->AddComponent<app::CoDelegator>();
    EXPECT_TRUE(secondObject->IsDestroyed());
    EXPECT_TRUE(log.Contains("has instance destory CoDelegator"));
    EXPECT_EQ(&app::CoDelegator::Instance(), first);
}

TEST_F(SingletonTest, ComponentSingletonIsRemadeAfterItsObjectIsDestroyed)
{
    Solo* first = &Solo::Instance();
    // The old pointer must not be followed from here on. The checks look at the replacement alone,
    // since a reused address would make comparing the two pointers meaningless.
    world->Destroy(first->gameObject);
    Solo* second = &Solo::Instance();
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(second->gameObject->name, "Solo");
}

TEST_F(SingletonTest, CoDelegatorRunsAndStopsRoutinesForPlainObjects)
{
    int ticks = 0;
    // The closure must outlive both routines: a coroutine lambda finds its captures through the
    // closure object, not in its own frame.
    auto tick = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::Wait(0.1f);
        }
    };
    const auto byHandle = app::CoDelegator::Coroutine(tick());
    app::CoDelegator::Coroutine(tick(), "named");
    Step(7);
    EXPECT_EQ(ticks, 4);   // both ran at once, then once more each after 0.1 s
    app::CoDelegator::StopCoroutineEx(byHandle);
    app::CoDelegator::StopCoroutineEx(std::string_view("named"));
    Step(20);
    EXPECT_EQ(ticks, 4);
}

}  // namespace
