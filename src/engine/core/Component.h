#pragma once

#include "engine/motion/RoutineHandle.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Routine;
class World;

// Behaviour attached to a scene object. The world calls the life-cycle steps:
// Awake once, when the object is first active in the hierarchy; OnEnable/OnDisable whenever the component
// becomes active and enabled or stops being so; Start once, before its first Update; Update every frame
// while active and enabled; OnDestroy once, when the object or component is destroyed (after OnDisable).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject = nullptr;
    Transform& transform() const { return *ownTransform; }   // inline: the engine asks it millions of times a minute
    World& GetWorld() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnBecameVisible() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    // Fields of a template's component entry; called before Awake when the template is instantiated.
    virtual void LoadFields(const nlohmann::json& /*fields*/) {}
    // The component joins its object's world when it is attached (before Awake) and leaves it when it is
    // destroyed, or with the world (after OnDestroy): an engine part that keeps a list of its kind in the
    // world's Registry adds and removes itself here. A component added to an object already destroyed never
    // joins.
    virtual void OnJoinWorld() {}
    virtual void OnLeaveWorld() {}

    // Timed routines run on this component and stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine&& routine, std::string name = {});
    RoutineHandle StartRoutine(Routine& routine, std::string name = {});   // `routine` stays as its identity
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // A T made for attaching, remembering whether T has an Update of its own: the world walks only those.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args)
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*made).updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        return made;
    }

private:
    friend class GameObject;
    friend class World;

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;        // OnEnable ran and OnDisable has not yet
    bool destroyed = false;
    bool updates = true;      // false when the class has no Update of its own
    bool queuedToStart = false;
    Transform* ownTransform = nullptr;   // its object's transform, set when it is attached
    std::uint32_t updaterSlot = 0;       // its place in the world's list of updaters, when it updates
    std::uint32_t componentSlot = 0;     // its place in the world's list of every component
    std::uint64_t serial = 0;            // creation order in its world
};

}  // namespace engine
