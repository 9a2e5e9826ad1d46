/*
 * Tests the registries a world keeps by type, and when components join and leave them. Each hook
 * of the test component, and the destructor of its registry, appends a line to one shared list,
 * and the tests compare that list with the exact order expected. The list outlives the worlds, so
 * the fixture empties it before each test, and some tests empty it again midway to look at one
 * phase alone.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// At namespace scope because registries still write to it while their world is being torn down.
std::vector<std::string> calls;

// A registry that says how many members it still had when its world let it go.
struct Members {
    std::vector<engine::Component*> list;
    ~Members() { calls.push_back("registry gone with " + std::to_string(list.size())); }
};

struct Member : engine::Component {
    void OnJoinWorld() override
    {
        calls.push_back("join");
        // The first component to join brings the registry into being.
        GetWorld().Registry<Members>().list.push_back(this);
    }
    void OnLeaveWorld() override
    {
        calls.push_back("leave");
        // Leaving must take the pointer out, or the list would keep the address of a freed
        // component.
        std::erase(GetWorld().Registry<Members>().list, this);
    }
    void Awake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

struct Tally {
    int count = 0;
};

using Calls = std::vector<std::string>;

class WorldRegistryTest : public testing_support::GameTest {
protected:
    WorldRegistryTest() { calls.clear(); }
    // Also works when nothing has joined: the list is then empty.
    const std::vector<engine::Component*>& MembersOf(const engine::World& w) { return w.Registry<Members>().list; }
};

TEST_F(WorldRegistryTest, IsMadeOnFirstUseAndIsEachWorldsOwn)
{
    engine::World other;
    world->MakeCurrent();
    ++world->Registry<Tally>().count;
    ++world->Registry<Tally>().count;
    EXPECT_EQ(world->Registry<Tally>().count, 2);
    EXPECT_EQ(other.Registry<Tally>().count, 0);
    // Equal addresses show that a second call finds the same object and does not make another.
    EXPECT_EQ(&world->Registry<Tally>(), &world->Registry<Tally>());
    EXPECT_NE(&world->Registry<Tally>(), &other.Registry<Tally>());
}

TEST_F(WorldRegistryTest, AComponentJoinsBeforeAwakeAndLeavesAfterOnDestroy)
{
    auto* go = world->CreateObject("go");
    auto* member = go->AddComponent<Member>();
    EXPECT_EQ(calls, (Calls{"join", "Awake", "OnEnable"}));
    EXPECT_EQ(MembersOf(*world), (std::vector<engine::Component*>{member}));
    calls.clear();
    go->DestroyComponent(member);
    EXPECT_EQ(calls, (Calls{"OnDisable", "OnDestroy", "leave"}));
    EXPECT_TRUE(MembersOf(*world).empty());
}

TEST_F(WorldRegistryTest, AnInactiveComponentIsAMemberUntilItsObjectGoes)
{
    auto* parent = world->CreateObject("parent");
    // Switched off before the child exists, so the child is inactive from the start through its
    // parent.
    parent->SetActive(false);
    auto* child = world->CreateObject("child", &parent->transform);
    child->AddComponent<Member>();
    EXPECT_EQ(calls, (Calls{"join"}));   // never awake, still in its world
    EXPECT_EQ(MembersOf(*world).size(), 1u);
    world->DestroyImmediate(parent);
    // A component that never woke gets neither OnDisable nor OnDestroy, but it did join and so
    // must leave.
    EXPECT_EQ(calls, (Calls{"join", "leave"}));
    EXPECT_TRUE(MembersOf(*world).empty());
}

// Adds members to its own object, and to its parent, as it is destroyed.
struct AddsOnDestroy : engine::Component {
    void OnDestroy() override
    {
        for (int i = 0; i < 8; ++i)   // enough to move the object's list of components
            gameObject->AddComponent<Member>();
        // A root has no parent, so there only its own object gets members.
        if (engine::Transform* parent = transform().Parent())
            parent->gameObject->AddComponent<Member>();
    }
};

TEST_F(WorldRegistryTest, AComponentAddedToADestroyedObjectNeverJoins)
{
    auto* parent = world->CreateObject("parent");
    world->CreateObject("child", &parent->transform)->AddComponent<AddsOnDestroy>();
    parent->AddComponent<AddsOnDestroy>();
    // The child tries to add 8 members to itself and 1 to the parent, and the parent 8 to itself:
    // 17 in all, none of which may join.
    world->DestroyImmediate(parent);
    Step();   // the objects are freed with their late members
    // Neither a join nor a leave: a member that never joined must not leave when it is freed.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(MembersOf(*world).empty());
}

TEST_F(WorldRegistryTest, AWorldLetsItsRegistriesGoOnlyAfterEveryComponentHasLeft)
{
    {
        engine::World other;
        other.MakeCurrent();
        other.CreateObject("a")->AddComponent<Member>();
        auto* b = other.CreateObject("b");
        b->SetActive(false);
        b->AddComponent<Member>();
        other.Destroy(other.FindRoot("a"));   // outside a frame: at once, freed at the end of the next frame
        // Drops what a and b have recorded so far. What remains is the teardown at the closing
        // brace: b leaves, a does not leave a second time, and then the registry goes.
        calls.clear();
    }
    world->MakeCurrent();
    EXPECT_EQ(calls, (Calls{"leave", "registry gone with 0"}));
}

}  // namespace
