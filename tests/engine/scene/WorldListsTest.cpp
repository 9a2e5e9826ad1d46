/*
 * Runs one test over every kind of component in a table, to show that each world finds its own
 * components and not those of another world. Each table entry knows how to add its component and
 * how to ask the engine for it; the fixture makes a world current before it asks. A separate test
 * checks the same separation for the visibility system.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Visibility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Compares addresses only and never follows `item`, so it can also be asked about a component that
// has been destroyed.
template <class List, class T>
bool Holds(const List& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A kind of component that the engine finds through a list its world keeps.
struct Kind {
    const char* name;
    std::function<engine::Component*(engine::GameObject&)> add;
    // Whether what the engine finds in the current world, `world`, includes `c`.
    std::function<bool(const engine::World& world, const engine::Component* c)> found;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// Gives each component type a plain function with the signature that `Kind::add` takes, returning
// the base pointer.
template <class T>
engine::Component* Add(engine::GameObject& go)
{
    return go.AddComponent<T>();
}

const Kind KINDS[] = {
    {"Camera", Add<engine::Camera>, [](const engine::World&, const engine::Component* c) { return engine::Camera::Main() == c; }},
    {"MeshShape", Add<engine::MeshShape>,
     [](const engine::World& w, const engine::Component* c) { return Holds(engine::MeshShape::Visible(w), c); }},
    {"BoxCollider", Add<engine::BoxCollider>,
     [](const engine::World& w, const engine::Component* c) {
         // Being listed is not enough here: a ray through the origin, where the new object stands,
         // must also reach this collider. The cast takes no world, so it relies on the right one
         // being current.
         engine::RaycastHit hit;
         return Holds(engine::BoxCollider::Enabled(w), c) &&
                engine::Physics::Raycast({{0, 10, 0}, {0, -1, 0}}, hit) && hit.collider == c;
     }},
    {"ParticleEffect", Add<engine::ParticleEffect>,
     [](const engine::World& w, const engine::Component* c) { return Holds(engine::ParticleEffect::All(w), c); }},
    {"Animator", Add<engine::Animator>,
     [](const engine::World& w, const engine::Component* c) { return Holds(engine::Animator::All(w), c); }},
    {"Canvas", Add<engine::Canvas>,
     [](const engine::World&, const engine::Component* c) { return Holds(engine::Canvas::DrawOrder(), c); }},
    {"EventSystem", Add<engine::EventSystem>,
     [](const engine::World&, const engine::Component* c) { return engine::EventSystem::Current() == c; }},
};

class WorldLists : public testing_support::GameTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Some lookups, such as `Camera::Main` and `Canvas::DrawOrder`, take no world and answer for
    // the current one, so it is switched first. `w` stays current afterwards.
    bool FoundIn(engine::World& w, const engine::Component* c)
    {
        w.MakeCurrent();
        return GetParam().found(w, c);
    }
};

TEST_P(WorldLists, AWorldFindsItsOwnAndNoOtherWorlds)
{
    engine::Component* here = GetParam().add(*world->CreateObject("here"));
    ASSERT_TRUE(FoundIn(*world, here));
    {
        engine::World other;
        EXPECT_FALSE(FoundIn(other, here));
        engine::Component* there = GetParam().add(*other.CreateObject("there"));
        EXPECT_TRUE(FoundIn(other, there));
        EXPECT_FALSE(FoundIn(*world, there));
        // Also makes the fixture's world current again before `other` is destroyed at the end of
        // the block.
        EXPECT_TRUE(FoundIn(*world, here));
    }   // the other world goes, and its component with it
    EXPECT_TRUE(FoundIn(*world, here));
    world->DestroyImmediate(here->gameObject);
    // `here` is dangling by now; the lookups only compare its address.
    EXPECT_FALSE(FoundIn(*world, here));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorldLists, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.name); });

class VisibilityOf : public testing_support::GameTest {};

TEST_F(VisibilityOf, AWorldsVisibilityIsItsOwn)
{
    engine::World other;
    // Makes the fixture's world current while `other` exists, so that the answers below come from
    // the world passed in.
    world->MakeCurrent();
    {
        engine::Visibility mine(*world);
        EXPECT_EQ(engine::Visibility::Of(*world), &mine);
        EXPECT_EQ(engine::Visibility::Of(other), nullptr);
    }
    // `mine` ended with the block, and its world must no longer point to it.
    EXPECT_EQ(engine::Visibility::Of(*world), nullptr);
}

}  // namespace
