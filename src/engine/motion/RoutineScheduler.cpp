/*
 * Runs coroutine routines against two clocks, one scaled and one unscaled. Starting a routine
 * wraps its frame in an entry and runs it at once; when it suspends, the wait it left in its
 * promise becomes a due time on one of the clocks. Step moves the clocks, resumes what is due,
 * then sweeps dead entries into a spare list for reuse. All stopping goes through Kill, the
 * counterpart of Resume: whichever of the two finds the frame no longer executing destroys it.
 */
#include "engine/motion/RoutineScheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of binary fractions of 1/60; a wait that lands within a microsecond counts as over.
constexpr double WAIT_EPSILON = 1e-6;
}

RoutineScheduler::~RoutineScheduler()
{
    // Entries hold bare coroutine handles, so clearing the lists alone would leak the suspended
    // frames.
    StopEverything();
    active.clear();
    starting.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string name)
{
    if (!routine.Valid())
        return {};
    // Take drops the parameter's ownership; otherwise its destructor would destroy the frame just
    // launched.
    return Launch(owner, routine.Take(), std::move(name));
}

// The caller's Routine keeps the frame's address, so it can later be passed to Stop. Ownership
// moves on the first start, which makes a second start return an empty handle.
RoutineHandle RoutineScheduler::StartObserved(Component* owner, Routine& routine, std::string name)
{
    if (!routine.Valid() || !routine.owns)
        return {};
    return Launch(owner, routine.Take(), std::move(name));
}

RoutineHandle RoutineScheduler::Launch(Component* owner, Routine::Handle root, std::string name)
{
    std::unique_ptr<Entry> entry = NewEntry();
    entry->handle = RoutineHandle{nextId++};
    entry->owner = owner;
    entry->name = std::move(name);
    entry->root = root;
    entry->current = root;
    // Refers to the boxed entry, so it stays good when the pointer moves into a list and when that
    // list grows.
    Entry& e = *entry;
    (stepping ? starting : active).push_back(std::move(entry));
    // The routine runs at once up to its first wait.
    Resume(e);
    return e.handle;
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::NewEntry()
{
    if (spare.empty())
        return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(spare.back());
    spare.pop_back();
    return entry;
}

void RoutineScheduler::Retire(std::unique_ptr<Entry> entry)
{
    std::string name = std::move(entry->name);   // keeps a long name's buffer for the next start
    name.clear();
    *entry = Entry{};
    entry->name = std::move(name);
    spare.push_back(std::move(entry));
}

void RoutineScheduler::Resume(Entry& e)
{
    // An awaited child copies this pointer and writes itself through it, so after resume()
    // `current` is the routine that actually suspended.
    e.root.promise().current = &e.current;
    e.running = true;
    e.current.resume();
    e.running = false;
    if (e.dead) {   // stopped itself (or its owner) while running: its frame can go now
        e.root.destroy();
        e.root = {};
        e.current = {};
        return;
    }
    // A child's end does not show here: its final awaiter passes control to the parent within the
    // same resume().
    if (e.root.done()) {
        Kill(e);
        return;
    }
    ArmWait(e);
}

// The due time counts from the clock at suspension: Wait(0.5) at game time 10.0 gives resumeAt
// 10.5.
void RoutineScheduler::ArmWait(Entry& e)
{
    const RoutineWait& w = e.current.promise().wait;
    e.nextFrame = w.kind == RoutineWait::Kind::NextFrame;
    e.onRealClock = w.kind == RoutineWait::Kind::RealSeconds;
    e.resumeAt = (e.onRealClock ? realClock : gameClock) + w.seconds;
}

void RoutineScheduler::Kill(Entry& e)
{
    if (e.dead)
        return;
    e.dead = true;
    if (e.running)
        return;   // never destroy a frame that is executing; Resume finishes the job
    // Destroying the root frame destroys the child routines it awaits, which live inside it.
    if (e.root)
        e.root.destroy();
    e.root = {};
    e.current = {};
}

void RoutineScheduler::Step(float dt, float unscaledDt)
{
    gameClock += dt;
    realClock += unscaledDt;
    stepping = true;
    for (size_t i = 0; i < active.size(); ++i) {
        Entry& e = *active[i];
        if (e.dead)
            continue;
        // With resumeAt 10.5, a clock at 10.4999995 is already due.
        const bool due = e.nextFrame || (e.onRealClock ? realClock : gameClock) + WAIT_EPSILON >= e.resumeAt;
        if (due)
            Resume(e);
    }
    // Entries in `starting` already ran to their first wait in Launch, so they join `active` only
    // now and first resume in a later step.
    stepping = false;
    for (auto& e : active)
        if (e->dead)
            Retire(std::move(e));
    std::erase(active, nullptr);
    for (auto& e : starting)
        if (e->dead)
            Retire(std::move(e));
        else
            active.push_back(std::move(e));
    starting.clear();
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!handle)
        return;
    for (auto* list : {&active, &starting})
        for (auto& e : *list)
            if (e->handle == handle)
                Kill(*e);
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name)
{
    for (auto* list : {&active, &starting})
        for (auto& e : *list)
            if (e->owner == owner && e->name == name)
                Kill(*e);
}

void RoutineScheduler::Stop(const Routine& routine)
{
    // Entries whose frame is destroyed have a null root, so a null address must not reach the
    // comparison.
    const void* address = routine.Address();
    if (!address)
        return;
    for (auto* list : {&active, &starting})
        for (auto& e : *list)
            if (!e->dead && e->root.address() == address)
                Kill(*e);
}

void RoutineScheduler::StopAll(const Component* owner)
{
    for (auto* list : {&active, &starting})
        for (auto& e : *list)
            if (e->owner == owner)
                Kill(*e);
}

void RoutineScheduler::StopEverything()
{
    for (auto* list : {&active, &starting})
        for (auto& e : *list)
            Kill(*e);
}

size_t RoutineScheduler::RunningCount() const
{
    // Dead entries stay listed until the next Step, so the list sizes would count too many.
    size_t n = 0;
    for (const auto* list : {&active, &starting})
        n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const auto& e) { return !e->dead; }));
    return n;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    for (const auto* list : {&active, &starting})
        for (const auto& e : *list)
            if (e->handle == handle && !e->dead)
                return true;
    return false;
}

}  // namespace engine
