#include "engine/core/World.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
World* current = nullptr;
}

World::World()
{
    if (!current)
        current = this;
}

World::~World()
{
    routines.StopEverything();
    const auto rootsCopy = roots;
    for (Transform* root : rootsCopy)
        DestroyImmediate(root->gameObject);
    // The objects go while the registries are still whole: a component takes itself off its lists.
    deadComponents.clear();
    deadObjects.clear();
    registries.clear();
    if (current == this)
        current = nullptr;
}

World& World::Current() { return *current; }
World* World::CurrentOrNull() { return current; }
void World::MakeCurrent() { current = this; }

std::size_t World::NextRegistrySlot()
{
    static std::size_t next = 0;
    return next++;
}

GameObject* World::CreateObject(std::string name, Transform* parent)
{
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    ++slot.generation;
    slot.object = std::make_unique<GameObject>(*this, std::move(name), ObjectId{index, slot.generation});
    slot.live = true;
    GameObject* object = slot.object.get();
    ++liveObjects;
    if (parent) {
        object->transform.parent = parent;
        parent->children.push_back(&object->transform);
        object->activeInHierarchy = parent->gameObject->activeInHierarchy;
    } else {
        roots.push_back(&object->transform);
    }
    return object;
}

GameObject* World::FindRoot(std::string_view name) const
{
    for (Transform* t : roots)
        if (t->gameObject->name == name && !t->gameObject->destroyed)
            return t->gameObject;
    return nullptr;
}

Transform* World::FindPath(std::string_view path) const
{
    const auto slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root)
        return nullptr;
    return slash == std::string_view::npos ? &root->transform : root->transform.Find(path.substr(slash + 1));
}

Transform* World::FindAnywhere(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<Transform*> pending(roots.rbegin(), roots.rend());
    while (!pending.empty()) {
        Transform* node = pending.back();
        pending.pop_back();
        if (node->gameObject->destroyed)
            continue;
        if (node->gameObject->name == first)
            if (Transform* found = rest.empty() ? node : node->Find(rest))
                return found;
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(*it);
    }
    return nullptr;
}

void World::Destroy(GameObject* object)
{
    if (!object || object->destroyed)
        return;
    if (!inFrame) {
        DestroyImmediate(object);
        return;
    }
    destroyQueue.push_back(object->Id());
}

void World::DestroyImmediate(GameObject* object)
{
    if (!object || object->destroyed)
        return;
    TearDown(object);
    object->transform.DetachFromParent();
    // Free the subtree's slots, deepest first.
    std::vector<GameObject*> order{object};
    for (size_t i = 0; i < order.size(); ++i)
        for (Transform* child : order[i]->transform.children)
            order.push_back(child->gameObject);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const ObjectId id = (*it)->Id();
        deadObjects.push_back(std::move(slots[id.index].object));
        freeSlots.push_back(id.index);
        --liveObjects;
    }
}

void World::TearDown(GameObject* object)
{
    // Children first see OnDisable and OnDestroy, as when a parent is torn down.
    if (object->activeInHierarchy) {
        object->activeInHierarchy = false;
        object->RunDisableSteps();
    }
    object->destroyed = true;
    Slot& slot = slots[object->id.index];
    slot.live = false;
    if (slot.tweened) {
        slot.tweened = false;
        tweens.ForgetTarget(&object->transform);
    }
    // By index, the size read anew: an OnDestroy may add a component to its own object (which never lives).
    for (size_t i = 0; i < object->components.size(); ++i)
        ReleaseComponent(object->components[i].get());
    for (Transform* child : object->transform.children)
        if (!child->gameObject->destroyed)
            TearDown(child->gameObject);
}

void World::ReleaseComponent(Component* c)
{
    if (c->destroyed)
        return;
    if (c->live)
        GameObject::Disable(*c);
    routines.StopAll(c);
    const bool wasAwake = c->awoken;
    c->destroyed = true;
    if (wasAwake)
        c->OnDestroy();
    c->OnLeaveWorld();
    // Each list entry is found by the place the component keeps: a search of the world's whole list for each
    // released component made tearing a big scene down quadratic.
    const auto forget = [this, c](std::vector<Component*>& list, std::uint32_t slot) {
        if (slot < list.size() && list[slot] == c) {
            list[slot] = nullptr;
            componentsHaveGaps = true;
        }
    };
    forget(components, c->componentSlot);
    if (c->updates) {
        RefreshRunsUpdate(*c);
        forget(updaters, c->updaterSlot);
    }
    if (c->queuedToStart) {
        // The pass in progress, if any, skips it: it is no longer live. The queue is short.
        if (const auto it = std::find(startQueue.begin(), startQueue.end(), c); it != startQueue.end())
            forget(startQueue, static_cast<std::uint32_t>(it - startQueue.begin()));
    }
}

void World::DestroyComponent(Component* c)
{
    if (c->destroyed)
        return;
    if (inFrame) {
        componentDestroyQueue.push_back(c);
        return;
    }
    ReleaseComponent(c);
    auto& list = c->gameObject->components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            deadComponents.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::UnloadScene()
{
    const auto rootsCopy = roots;
    for (Transform* root : rootsCopy)
        if (!root->gameObject->dontDestroyOnLoad)
            Destroy(root->gameObject);
}

void World::Step(float dt)
{
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += dt;
    clock.realtimeSinceStartup += dt;
    ++clock.frameCount;

    inFrame = true;
    RunStarts();
    RunUpdates();
    routines.Step(clock.deltaTime, clock.unscaledDeltaTime);
    tweens.Step(clock.deltaTime, clock.unscaledDeltaTime);
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->Step(clock.deltaTime, clock.unscaledDeltaTime);
    inFrame = false;
    // Destroy last: anything above may destroy an object and still read it until the end of this frame.
    FlushDestroyQueue();
}

// A component is `live` exactly while it is active and enabled (OnEnable ran, OnDisable did not), and the
// flag sits on the component itself, so the walks below read no object memory.
//
// Start runs as a walk over every component in creation order would run it: a component is started when the
// walk reaches it live, so one made live by an earlier Start of this pass starts in this pass, one whose
// place the walk has passed, or one created during the pass, starts next frame. Only the queued candidates
// are walked; those that became live meanwhile join the walk at their place.
bool World::BySerial(const Component* a, const Component* b) { return a->serial < b->serial; }

void World::RunStarts()
{
    if (startQueue.empty())
        return;
    const std::uint64_t createdBefore = nextSerial;
    starting.swap(startQueue);
    std::erase(starting, nullptr);   // destroyed while queued
    std::sort(starting.begin(), starting.end(), BySerial);
    // A component destroyed during the pass stays in memory until the frame ends; it is no longer live.
    for (size_t i = 0; i < starting.size(); ++i) {
        Component* c = starting[i];
        c->queuedToStart = false;
        if (!c->started && c->live) {
            c->started = true;
            RefreshRunsUpdate(*c);
            c->Start();
        }
        if (!startQueue.empty())
            TakeLateStarts(i + 1, c->serial + 1, createdBefore);
    }
    starting.clear();
}

// Moves the components queued during the pass whose place the walk has not passed into the walk, in order;
// the others wait for the next frame.
void World::TakeLateStarts(size_t next, std::uint64_t notPassed, std::uint64_t createdBefore)
{
    auto keep = startQueue.begin();
    for (Component* c : startQueue) {
        if (c && c->serial >= notPassed && c->serial < createdBefore) {
            const auto rest = starting.begin() + static_cast<std::ptrdiff_t>(next);
            starting.insert(std::upper_bound(rest, starting.end(), c, BySerial), c);
        } else if (c)
            *keep++ = c;
    }
    startQueue.erase(keep, startQueue.end());
}

void World::RunUpdates()
{
    // Most updaters sleep on pooled or locked objects: one bit each tells whether to wake them, so a frame
    // steps over 64 sleepers at a time. The walk keeps only its place: the bits after it are read anew after
    // every Update, so whatever an Update switches on or off shows at once, as the flags did. Updaters made
    // during the pass have not started; the walk ends at the last one it began with.
    const size_t count = updaters.size();
    size_t i = 0;
    while (i < count) {
        const std::uint64_t ahead = runsUpdate[i / 64] >> (i % 64);
        if (ahead == 0) {
            i = (i / 64 + 1) * 64;
            continue;
        }
        i += static_cast<size_t>(std::countr_zero(ahead));
        if (i >= count)
            break;
        updaters[i]->Update();
        ++i;
    }
}

void World::CloseComponentGaps()
{
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->componentSlot = static_cast<std::uint32_t>(i);
}

void World::CloseUpdaterGaps()
{
    size_t kept = 0;
    for (size_t i = 0; i < updaters.size(); ++i) {
        if (!updaters[i])
            continue;
        const bool runs = RunsUpdate(i);
        updaters[kept] = updaters[i];
        SetRunsUpdate(kept, runs);
        updaters[kept]->updaterSlot = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    updaters.resize(kept);
    runsUpdate.resize((kept + 63) / 64);
    // The bits past the last updater stay clear, as a new updater's must start.
    if (kept % 64)
        runsUpdate.back() &= (std::uint64_t{1} << (kept % 64)) - 1;
}

void World::FlushDestroyQueue()
{
    for (const ObjectId id : destroyQueue)
        if (GameObject* object = Resolve(id))
            DestroyImmediate(object);
    destroyQueue.clear();
    for (Component* c : componentDestroyQueue)
        if (GameObject* owner = c->gameObject; owner && !owner->destroyed)
            DestroyComponent(c);
    componentDestroyQueue.clear();
    if (componentsHaveGaps) {
        CloseComponentGaps();
        CloseUpdaterGaps();
        std::erase(startQueue, nullptr);
        componentsHaveGaps = false;
    }
    deadComponents.clear();
    deadObjects.clear();
}

void World::SendApplicationFocus(bool hasFocus)
{
    const auto snapshot = components;
    for (Component* c : snapshot)
        if (c && c->IsActiveAndEnabled())
            c->OnApplicationFocus(hasFocus);
}

void World::SendApplicationQuit()
{
    const auto snapshot = components;
    for (Component* c : snapshot)
        if (c && c->IsActiveAndEnabled())
            c->OnApplicationQuit();
}

float Time::deltaTime() { return World::Current().Clock().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().Clock().unscaledDeltaTime; }
float Time::timeScale() { return World::Current().Clock().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().Clock().timeScale = scale; }
double Time::time() { return World::Current().Clock().time; }
double Time::unscaledTime() { return World::Current().Clock().unscaledTime; }
double Time::realtimeSinceStartup() { return World::Current().Clock().realtimeSinceStartup; }
long Time::frameCount() { return World::Current().Clock().frameCount; }

}  // namespace engine
