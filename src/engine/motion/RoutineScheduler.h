#pragma once

#include "engine/core/ObjectId.h"
#include "engine/motion/Routine.h"
#include "engine/motion/RoutineHandle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Runs the routines of one world. Each routine belongs to a component; it stops when that component is
// disabled or destroyed. Waits compare against the world's scaled and unscaled clocks, so a routine waiting
// 0.5 s resumes in the first frame at which 0.5 s have passed since it suspended.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine, std::string name);
    RoutineHandle StartObserved(Component* owner, Routine& routine, std::string name);
    void Stop(RoutineHandle handle);
    void Stop(const Component* owner, std::string_view name);
    void Stop(const Routine& routine);
    void StopAll(const Component* owner);
    void StopEverything();

    // Advances the clocks by this frame's times and resumes every routine whose wait is over.
    void Step(float dt, float unscaledDt);
    size_t RunningCount() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Entry {
        RoutineHandle handle;
        Component* owner = nullptr;
        std::string name;
        Routine::Handle root;
        Routine::Handle current;   // innermost running routine (a child the root awaits, or the root)
        double resumeAt = 0.0;
        bool onRealClock = false;
        bool nextFrame = false;
        bool running = false;
        bool dead = false;
    };

    RoutineHandle Launch(Component* owner, Routine::Handle root, std::string name);
    void Resume(Entry& e);
    void ArmWait(Entry& e);
    void Kill(Entry& e);
    std::unique_ptr<Entry> NewEntry();
    void Retire(std::unique_ptr<Entry> entry);

    // Stopped entries are only marked dead and leave the lists in Step, so a routine may stop anything,
    // itself included, while it runs. Entries are boxed so a routine that starts another routine during its own step never sees its
    // entry move; new entries wait in `starting` until the step ends.
    std::vector<std::unique_ptr<Entry>> active;
    std::vector<std::unique_ptr<Entry>> starting;
    std::vector<std::unique_ptr<Entry>> spare;   // entries of ended routines, reused by the next starts
    bool stepping = false;
    std::uint64_t nextId = 1;
    double gameClock = 0.0;
    double realClock = 0.0;
};

}  // namespace engine
