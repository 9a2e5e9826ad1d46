/*
 * Switches a component on and off and passes its routine calls to the world's routine runner, with
 * the component as owner where one is needed. The world is reached through `gameObject`, so
 * routine calls need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/motion/Routine.h"

namespace engine {

Component::~Component() = default;

World& Component::GetWorld() const { return gameObject->GetWorld(); }

bool Component::IsActiveAndEnabled() const
{
    return enabled && !destroyed && gameObject && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    // Kept even when the object is inactive, though nothing more happens then.
    enabled = value;
    if (!gameObject || destroyed || !gameObject->ActiveInHierarchy())
        return;
    // Before Awake only the flag changes; `live` prevents a second Enable or Disable in a row.
    if (value && awoken && !live)
        GameObject::Enable(*this);
    else if (!value && live)
        GameObject::Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine&& routine, std::string name)
{
    return GetWorld().Routines().Start(this, std::move(routine), std::move(name));
}

RoutineHandle Component::StartRoutine(Routine& routine, std::string name)
{
    return GetWorld().Routines().StartObserved(this, routine, std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopRoutine(std::string_view name) { GetWorld().Routines().Stop(this, name); }

void Component::StopRoutine(const Routine& routine) { GetWorld().Routines().Stop(routine); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

}  // namespace engine
