#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Time.h"
#include "engine/motion/RoutineScheduler.h"
#include "engine/motion/TweenRunner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Work the world runs once a frame after the routines and the tweens.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(float dt, float unscaledDt) = 0;
};

// The scene: it owns every scene object and runs the frame. One world is current at a time; the game and its
// tests reach it through World::Current(). A frame is: Start for new components, Update of active components
// in creation order, routines, tweens, the frame systems, then the deferred destroys.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys the object and its subtree at the end of the frame (at once when no frame is running).
    void Destroy(GameObject* object);
    void DestroyImmediate(GameObject* object);
    // Inline: every tween and routine asks once a frame, and the answer needs nothing but the slot.
    GameObject* Resolve(ObjectId id) const
    {
        if (!id || id.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation && slot.live ? slot.object.get() : nullptr;
    }

    // Removes every root object not marked to survive scene changes.
    void UnloadScene();

    void Step(float dt);
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationQuit();

    TimeState& Clock() { return clock; }
    const TimeState& Clock() const { return clock; }
    RoutineScheduler& Routines() { return routines; }
    TweenRunner& Tweens() { return tweens; }
    void AddSystem(FrameSystem* system) { systems.push_back(system); }
    void RemoveSystem(FrameSystem* system) { std::erase(systems, system); }

    // What brings the nodes posed late (Transform::PoseLater) up to date; the engine part that leaves poses
    // for later sets it. PoseLate runs it: a node's UpdateWorld does, before any world value at or below a
    // node posed late is read.
    void SetLatePoser(void (*poser)(World&)) { latePoser = poser; }
    void PoseLate()
    {
        if (latePoser)
            latePoser(*this);
    }

    const std::vector<Transform*>& RootTransforms() const { return roots; }
    GameObject* FindRoot(std::string_view name) const;
    // A node by slash path from the roots: the first segment names a root object.
    Transform* FindPath(std::string_view path) const;
    // A node by slash path whose first segment names an object anywhere in the scene (the first one, depth
    // first, under which the rest of the path exists): "Win_MainWindow/Root/moneybg/Text".
    Transform* FindAnywhere(std::string_view path) const;

    template <class T>
    T* FindObjectOfType() const
    {
        for (Component* c : components)
            if (c && c->IsActiveAndEnabled())
                if (T* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const
    {
        std::vector<T*> found;
        for (Component* c : components)
            if (c && c->IsActiveAndEnabled())
                if (T* t = dynamic_cast<T*>(c))
                    found.push_back(t);
        return found;
    }
    size_t ObjectCount() const { return liveObjects; }

    // What an engine part keeps for each world (the enabled colliders, the shapes to draw, the animators'
    // poses left for later): a T made on first use, owned by the world and destroyed after its objects, so a
    // component can still take itself off its list as it goes. Const: the lists are the parts' bookkeeping,
    // not the scene, and a reader of a const world may tidy them. Inline and short: animators ask for the
    // visibility system this way every frame.
    template <class T>
    T& Registry() const
    {
        const std::size_t slot = RegistrySlot<T>();
        if (slot < registries.size())
            if (RegistryBase* made = registries[slot].get())
                return static_cast<RegistryOf<T>*>(made)->value;
        return MakeRegistry<T>(slot);
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class TweenRunner;

    struct RegistryBase {
        virtual ~RegistryBase() = default;
    };
    template <class T>
    struct RegistryOf : RegistryBase {
        T value;
    };
    static std::size_t NextRegistrySlot();
    template <class T>
    static std::size_t RegistrySlot()
    {
        static const std::size_t slot = NextRegistrySlot();
        return slot;
    }
    template <class T>
    [[gnu::noinline]] T& MakeRegistry(std::size_t slot) const
    {
        if (slot >= registries.size())
            registries.resize(slot + 1);
        auto made = std::make_unique<RegistryOf<T>>();
        T& value = made->value;
        registries[slot] = std::move(made);
        return value;
    }

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;
        bool live = false;   // the object exists and is not destroyed: Resolve reads no object memory
        bool tweened = false;   // a tween has held the object since it was made: its teardown tells them
    };

    // The transform of the live object `id`, which a running tween holds from now on (the tweens hear when
    // the object is torn down); null for an object that is gone.
    Transform* HoldForTween(ObjectId id)
    {
        GameObject* object = Resolve(id);
        if (!object)
            return nullptr;
        slots[id.index].tweened = true;
        return &object->transform;
    }

    void RegisterComponent(Component* c)
    {
        c->serial = nextSerial++;
        c->componentSlot = static_cast<std::uint32_t>(components.size());
        components.push_back(c);
        if (c->updates) {
            c->updaterSlot = static_cast<std::uint32_t>(updaters.size());
            updaters.push_back(c);
            if (updaters.size() > runsUpdate.size() * 64)
                runsUpdate.push_back(0);
        }
    }
    // Whether `c`'s Update runs this frame, kept beside the list so that a frame reads one bit per updater.
    void RefreshRunsUpdate(const Component& c)
    {
        if (c.updates && c.updaterSlot < updaters.size() && updaters[c.updaterSlot] == &c)
            SetRunsUpdate(c.updaterSlot, c.started && c.live && !c.destroyed);
    }
    void SetRunsUpdate(std::size_t slot, bool runs)
    {
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        std::uint64_t& word = runsUpdate[slot / 64];
        word = runs ? word | bit : word & ~bit;
    }
    bool RunsUpdate(std::size_t slot) const { return (runsUpdate[slot / 64] >> (slot % 64)) & 1u; }
    // `c` has become active and enabled before its first Start.
    void QueueStart(Component& c)
    {
        if (!c.queuedToStart) {
            c.queuedToStart = true;
            startQueue.push_back(&c);
        }
    }
    void DestroyComponent(Component* c);
    void RunStarts();
    void TakeLateStarts(size_t next, std::uint64_t notPassed, std::uint64_t createdBefore);
    static bool BySerial(const Component* a, const Component* b);
    void RunUpdates();
    void CloseComponentGaps();
    void CloseUpdaterGaps();
    void FlushDestroyQueue();
    void TearDown(GameObject* object);
    void ReleaseComponent(Component* c);

    // First, so that it goes last: the objects' destructors may still reach their registries.
    mutable std::vector<std::unique_ptr<RegistryBase>> registries;   // by RegistrySlot
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Transform*> roots;
    std::vector<Component*> components;   // creation order; null where one was destroyed
    // What a frame has to look at: the components with an Update of their own, in creation order, and those
    // that became active and enabled before their first Start (RunStarts takes them in creation order).
    std::vector<Component*> updaters;
    std::vector<std::uint64_t> runsUpdate;   // bit i for updaters[i]: started, live and not destroyed
    std::vector<Component*> startQueue;
    std::vector<Component*> starting;
    std::uint64_t nextSerial = 0;
    std::vector<ObjectId> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    // Torn-down objects and components are kept here and freed at the end of the frame, after the destroy
    // queue is flushed (torn down between frames, at the end of the next frame): a life-cycle step may destroy
    // its own object and still be running on it.
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<FrameSystem*> systems;
    void (*latePoser)(World&) = nullptr;
    RoutineScheduler routines;
    TweenRunner tweens{*this};
    TimeState clock;
    size_t liveObjects = 0;
    bool inFrame = false;
    bool componentsHaveGaps = false;
};

}  // namespace engine
