#pragma once

#include "app/Singleton.h"
#include "engine/motion/Routine.h"

#include <string_view>

namespace app {

// Runs timed routines for objects that are not scene components. It lives on the Launch object.
class CoDelegator : public SingletonComponent<CoDelegator> {
public:
    static engine::RoutineHandle Coroutine(engine::Routine&& routine, std::string name = {});
    // Starts `routine` and leaves it as the routine's identity for StopCoroutineEx(routine).
    static engine::RoutineHandle Coroutine(engine::Routine& routine, std::string name = {});
    static void StopCoroutineEx(const engine::Routine& routine);
    static void StopCoroutineEx(engine::RoutineHandle handle);
    static void StopCoroutineEx(std::string_view name);
};

}  // namespace app
