/*
 * Static wrappers that pass each start and stop to the singleton component, so callers need no
 * component of their own.
 */
#include "app/CoDelegator.h"

namespace app {

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine&& routine, std::string name)
{
    // The routine is given up here; stopping it can go by the returned handle or the name.
    return Instance().StartRoutine(std::move(routine), std::move(name));
}

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine& routine, std::string name)
{
    return Instance().StartRoutine(routine, std::move(name));
}

void CoDelegator::StopCoroutineEx(const engine::Routine& routine) { Instance().StopRoutine(routine); }

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) { Instance().StopRoutine(handle); }

void CoDelegator::StopCoroutineEx(std::string_view name) { Instance().StopRoutine(name); }

}  // namespace app
