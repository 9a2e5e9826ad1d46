/*
 * Builds objects in a game world, runs frames with Step and compares the order in which component
 * callbacks were logged. Probe writes its tag and the callback's name to one shared list, so an
 * extra, missing or misplaced call makes the comparison fail. Many tests clear that list after
 * their setup, and the expected calls then begin from that point. Small local components act from
 * inside Start or Update, to show what happens when objects are switched, added or destroyed
 * during a pass. Other tests check ids, lookups, scene unloading and the moment memory is
 * released.
 */
#include "engine/core/GameObject.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by all probes in all tests, so the order of entries is the order of calls across objects.
// The fixture empties it before each test.
std::vector<std::string> calls;

struct Probe : engine::Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public testing_support::GameTest {
protected:
    LifecycleTest() { calls.clear(); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectAwakesAndEnablesAtOnceAndStartsBeforeFirstUpdate)
{
    auto* go = world->CreateObject("go");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    // Two frames give one Start and two Updates: Start runs once, in the first frame, ahead of
    // that frame's Update.
    Step(2);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationToAwake)
{
    auto* go = world->CreateObject("go");
    // The object is switched off before the probe is added, because adding it to an active object
    // would run Awake at once.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    Step();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    // No frame has run since the activation, so Awake and OnEnable come from SetActive itself and
    // Start is still to come.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt)
{
    auto* parent = world->CreateObject("parent");
    auto* child = world->CreateObject("child", &parent->transform);
    child->AddComponent<Probe>("c");
    calls.clear();
    parent->SetActive(false);
    // The child keeps its own flag and is inactive through its parent alone, which is why
    // switching the parent back on is enough to enable it again. Awake does not run a second time.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, SettingTheSameActiveFlagRunsNothing)
{
    auto* go = world->CreateObject("go");
    go->AddComponent<Probe>("a");
    calls.clear();
    go->SetActive(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndOnlyForActiveEnabledComponents)
{
    auto* a = world->CreateObject("a");
    auto* b = world->CreateObject("b");
    auto* pa = a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    Step();
    calls.clear();
    // Disabling the component logs OnDisable at once, before the frame, and the frame then passes
    // over a while b still runs.
    pa->SetEnabled(false);
    Step();
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "b.Update"}));
}

TEST_F(LifecycleTest, OnceDestroyedUpdatersAreClearedAwayTheOthersStillSwitchOnAndOffInOrder)
{
    auto* a = world->CreateObject("a");
    auto* b = world->CreateObject("b");
    auto* c = world->CreateObject("c");
    a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    c->AddComponent<Probe>("c");
    Step();
    world->Destroy(b);
    Step(2);   // b is freed and the list closed up behind it
    // c has moved into a lower place by now, so this switch must act on its new place. If it acted
    // on the old one, c.Update would still appear.
    c->SetActive(false);
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"a.Update"}));
    c->SetActive(true);
    world->CreateObject("d")->AddComponent<Probe>("d");
    // Drops the OnEnable of c and the Awake and OnEnable of d. The frame then runs Start for d
    // alone, as c has started before, and c still updates ahead of d.
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"d.Start", "a.Update", "c.Update", "d.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringAFrameWaitsForTheEndOfTheFrame)
{
    struct Destroyer : engine::Component {
        engine::GameObject* victim = nullptr;
        void Update() override
        {
            // The request is made in the middle of a pass, so the victim must stay usable until
            // the frame ends. That is what lets the next line read it.
            GetWorld().Destroy(victim);
            calls.push_back(victim->IsDestroyed() ? "gone" : "still there");
        }
    };
    auto* victim = world->CreateObject("victim");
    victim->AddComponent<Probe>("v");
    auto* killer = world->CreateObject("killer")->AddComponent<Destroyer>();
    killer->victim = victim;
    // The id is taken before the frame, since the pointer is no longer valid once the object has
    // been freed.
    const auto id = victim->Id();
    Step();   // Starts run for both, then victim updates, then the destroyer
    EXPECT_EQ(world->Resolve(id), nullptr);
    // The log also holds the victim's Awake, OnEnable, Start and Update, so the last three of its
    // seven entries are compared.
    const Calls tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (Calls{"still there", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, TornDownObjectsAreFreedAtTheEndOfTheFrameOrOfTheNextOneWhenTornDownBetweenFrames)
{
    // The flag is set by the destructor and not by OnDestroy, so it shows when the memory is
    // released and not when the object is torn down. It points at a local of the test, which must
    // outlive the component.
    struct Freed : engine::Component {
        bool* freed;
        explicit Freed(bool* f) : freed(f) {}
        ~Freed() override { *freed = true; }
    };
    struct DestroysItsObject : engine::Component {
        // The component destroys its own object while its Update is still running, which works
        // because the teardown waits for the end of the frame.
        void Update() override { GetWorld().Destroy(gameObject); }
    };
    bool inFrame = false, betweenFrames = false;
    engine::GameObject* a = world->CreateObject("a");
    a->AddComponent<Freed>(&inFrame);
    a->AddComponent<DestroysItsObject>();
    Step();
    EXPECT_TRUE(inFrame);

    engine::GameObject* c = world->CreateObject("c");
    c->AddComponent<Freed>(&betweenFrames);
    // The object is torn down right here, but its components stay in memory until the end of the
    // next frame, as the two checks around the Step show.
    world->DestroyImmediate(c);
    EXPECT_FALSE(betweenFrames);
    Step();
    EXPECT_TRUE(betweenFrames);
}

TEST_F(LifecycleTest, ResolveForgetsDestroyedObjectsEvenWhenTheirSlotIsReused)
{
    auto* a = world->CreateObject("a");
    const auto id = a->Id();
    world->Destroy(a);
    // An object may take over the place of a destroyed one, so the index alone cannot identify it.
    // The old id must give null even then, while the id of b finds b.
    auto* b = world->CreateObject("b");
    EXPECT_EQ(world->Resolve(id), nullptr);
    EXPECT_EQ(world->Resolve(b->Id()), b);
}

TEST_F(LifecycleTest, ResolveForgetsAWholeDestroyedSubtreeAndAnswersNullForIdsItNeverGave)
{
    auto* parent = world->CreateObject("parent");
    auto* child = world->CreateObject("child", &parent->transform);
    auto* other = world->CreateObject("other");
    const auto parentId = parent->Id();
    const auto childId = child->Id();
    EXPECT_EQ(world->Resolve(childId), child);
    world->Destroy(parent);
    EXPECT_EQ(world->Resolve(parentId), nullptr);
    EXPECT_EQ(world->Resolve(childId), nullptr);
    EXPECT_EQ(world->Resolve(other->Id()), other);
    // Three ids that were never given out: a default one, one with an index far past the few
    // objects here, and one with the index of a live object but 0 as its second value.
    EXPECT_EQ(world->Resolve(engine::ObjectId{}), nullptr);
    EXPECT_EQ(world->Resolve(engine::ObjectId{1000, 1}), nullptr);
    EXPECT_EQ(world->Resolve(engine::ObjectId{other->Id().index, 0}), nullptr);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects)
{
    auto* hidden = world->CreateObject("hidden");
    hidden->AddComponent<Probe>("h");
    hidden->SetActive(false);
    EXPECT_EQ(world->FindObjectOfType<Probe>(), nullptr);
    // hidden was created first and is still inactive, so a search that ignored activity would
    // return its probe instead of this one.
    auto* shown = world->CreateObject("shown")->AddComponent<Probe>("s");
    EXPECT_EQ(world->FindObjectOfType<Probe>(), shown);
}

TEST_F(LifecycleTest, UnloadSceneKeepsObjectsMarkedToSurvive)
{
    auto* keep = world->CreateObject("keep");
    keep->dontDestroyOnLoad = true;
    world->CreateObject("drop");
    // Both objects are roots and differ in nothing but the flag and the name, so the flag alone
    // decides which one stays.
    world->UnloadScene();
    EXPECT_NE(world->FindRoot("keep"), nullptr);
    EXPECT_EQ(world->FindRoot("drop"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Adder : engine::Component {
        bool added = false;
        void Update() override
        {
            // Without this flag a new probe would be added in each frame and the second Step would
            // log another Awake.
            if (!added) {
                added = true;
                gameObject->AddComponent<Probe>("late");
            }
        }
    };
    world->CreateObject("go")->AddComponent<Adder>();
    // Starts run before updates in a frame, so a probe added during Update has missed them. It
    // awakes and enables at once, then starts and updates in the second frame.
    Step();
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}


// Updaters far apart in the list (more than a machine word of them) switch each other on and off during the
// pass: a later one switched on runs in the same pass, a later one switched off does not, an earlier one
// switched on waits for the next frame; destroyed ones leave the list closed up behind them without any
// updater inheriting a place's old switch.
TEST_F(LifecycleTest, UpdatersSwitchedDuringThePassRunAsAWalkInCreationOrderWouldRunThem)
{
    // Switches on first and off second, in list order, which fixes the order of the OnEnable and
    // OnDisable entries. The lists are emptied afterwards, so it acts in one frame and then just
    // logs its Update.
    struct Switcher : engine::Component {
        std::vector<engine::GameObject*> on, off;
        void Update() override
        {
            calls.push_back("switch.Update");
            for (engine::GameObject* go : on)
                go->SetActive(true);
            for (engine::GameObject* go : off)
                go->SetActive(false);
            on.clear();
            off.clear();
        }
    };
    std::vector<engine::GameObject*> objects;
    const auto add = [&](int index) {
        engine::GameObject* go = world->CreateObject("o" + std::to_string(index));
        go->AddComponent<Probe>(std::to_string(index));
        objects.push_back(go);
    };
    for (int i = 0; i < 70; ++i)
        add(i);
    // Created after objects 0 to 69 and before 70 to 199, so lower numbers count as earlier in the
    // pass and higher ones as later. It is not in objects, where the index stays equal to the
    // number in the name.
    auto* switcher = world->CreateObject("switcher")->AddComponent<Switcher>();
    for (int i = 70; i < 200; ++i)
        add(i);
    // Runs all the Starts now, so the frames below log updates and switches alone.
    Step();
    for (const int i : {3, 71, 100, 199})
        objects[static_cast<size_t>(i)]->SetActive(false);
    for (int i = 4; i < 69; ++i)
        objects[static_cast<size_t>(i)]->SetActive(false);
    for (int i = 72; i < 198; ++i)
        if (i != 100 && i != 130 && i != 131)
            objects[static_cast<size_t>(i)]->SetActive(false);
    // Still active are 0, 1, 2, 69, 70, 130, 131 and 198. Of those switched on, 3 has been passed
    // and waits, while 100 and 199 run in this pass. Of those switched off, 69 has already run and
    // 130 is dropped before its turn.
    switcher->on = {objects[3], objects[100], objects[199]};
    switcher->off = {objects[130], objects[69]};
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"0.Update", "1.Update", "2.Update", "69.Update", "switch.Update", "3.OnEnable",
                            "100.OnEnable", "199.OnEnable", "130.OnDisable", "69.OnDisable", "70.Update",
                            "100.Update", "131.Update", "198.Update", "199.Update"}));

    calls.clear();
    // The lists are empty now, so this frame shows the settled state: 3 has joined, and 69 and 130
    // are gone.
    Step();
    EXPECT_EQ(calls, (Calls{"0.Update", "1.Update", "2.Update", "3.Update", "switch.Update", "70.Update",
                            "100.Update", "131.Update", "198.Update", "199.Update"}));

    // Closing up behind the destroyed ones moves later updaters into lower places; new updaters take the
    // places at the end, where the switches of moved ones stood before (150's, among them), and wait for
    // their Start.
    for (int i = 0; i < 60; ++i)
        world->Destroy(objects[static_cast<size_t>(i)]);
    objects[150]->SetActive(true);
    Step();
    // Counting this test's updaters from 0, the switcher puts object 150 at place 151. Once 60 are
    // gone 141 remain, so twelve more reach places 141 to 152 and cover that old place. A switch
    // left on there would run a probe that has never awoken.
    for (int i = 200; i < 212; ++i) {
        engine::GameObject* go = world->CreateObject("o" + std::to_string(i));
        go->SetActive(false);   // its Probe never runs OnEnable or OnDisable until it is switched on
        go->AddComponent<Probe>(std::to_string(i));
        objects.push_back(go);
    }
    calls.clear();
    Step();
    EXPECT_EQ(calls, (Calls{"switch.Update", "70.Update", "100.Update", "131.Update", "150.Update", "198.Update",
                            "199.Update"}));
    calls.clear();
    // One of the new ones is switched on. It awakes and enables at once, gets its Start before the
    // updates and then runs last, as the newest.
    objects[211]->SetActive(true);
    Step();
    EXPECT_EQ(calls, (Calls{"211.Awake", "211.OnEnable", "211.Start", "switch.Update", "70.Update", "100.Update", "131.Update",
                            "150.Update", "198.Update", "199.Update", "211.Update"}));
}

// The start pass behaves as a walk over every component in creation order: a Start that activates a later
// component starts it in the same pass, one that activates an earlier one (whose place the walk has passed)
// or creates a new one starts it next frame; a component disabled again before the walk reaches it waits.
TEST_F(LifecycleTest, StartsFollowCreationOrderWhenAStartActivatesOthers)
{
    // Its Start wakes the listed objects in list order and then adds a probe to host, all while
    // the start pass is still under way.
    struct Activator : engine::Component {
        std::vector<engine::GameObject*> wake;
        engine::GameObject* host = nullptr;
        void Start() override
        {
            calls.push_back("act.Start");
            for (engine::GameObject* go : wake)
                go->SetActive(true);
            host->AddComponent<Probe>("new");
        }
    };
    engine::GameObject* early = world->CreateObject("early");
    early->AddComponent<Probe>("early");
    // The probe was added while the object was active, so its Awake has already run and waking it
    // later logs OnEnable alone. It has not started, as no frame has run yet.
    early->SetActive(false);
    engine::GameObject* actor = world->CreateObject("actor");
    auto* act = actor->AddComponent<Activator>();
    engine::GameObject* late = world->CreateObject("late");
    late->AddComponent<Probe>("late");
    late->SetActive(false);
    engine::GameObject* flicker = world->CreateObject("flicker");
    flicker->AddComponent<Probe>("flicker");
    // late comes before early here, so the log shows late.OnEnable first although early was
    // created first.
    act->wake = {late, early};
    act->host = world->CreateObject("host");
    // Off, on and off again before any frame: the probe has been enabled twice but ends up
    // disabled, so the first frame must not start it, and the second must start it just once.
    flicker->SetActive(false);
    flicker->SetActive(true);
    flicker->SetActive(false);
    calls.clear();

    // late stands behind the activator, so it starts and updates in this frame. early and new are
    // enabled but not started, and a component does not update before its Start.
    Step();
    EXPECT_EQ(calls, (Calls{"act.Start", "late.OnEnable", "early.OnEnable", "new.Awake", "new.OnEnable",
                            "late.Start", "late.Update"}));
    calls.clear();
    flicker->SetActive(true);
    // The waiting Starts run in creation order and not in the order of enabling: flicker was
    // enabled last, yet it starts before new, whose probe was created after it.
    Step();
    EXPECT_EQ(calls, (Calls{"flicker.OnEnable", "early.Start", "flicker.Start", "new.Start", "early.Update",
                            "late.Update", "flicker.Update", "new.Update"}));
}

}  // namespace
