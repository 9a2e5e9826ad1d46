#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Every singleton registers a reset with this list when it is created, so a test fixture can start each
// test with fresh managers. The game itself never resets: its singletons live until the process ends and are
// not torn down at exit either, so no destructor ever runs against another, half-destroyed singleton.
class SingletonRegistry {
public:
    using Reset = void (*)();
    static void Add(Reset reset);
    // Destroys every singleton, the latest created first.
    static void ResetAll();
};

class ISingleton {
protected:
    ISingleton() = default;
    ~ISingleton() = default;
};

// A plain singleton, created on first use with T's default constructor.
template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance()
    {
        if (!_instance) {
            // Owned by the registry's reset alone: nothing frees it at process exit (see SingletonRegistry).
            _instance = new T();
            SingletonRegistry::Add([] { delete std::exchange(_instance, nullptr); });
        }
        return *_instance;
    }
    static bool Exists() { return _instance != nullptr; }

protected:
    Singleton() = default;

private:
    static inline T* _instance = nullptr;
};

// A scene-component singleton. Instance finds the first active T in the scene, or makes a scene object
// named after the class holding a new T. A second T that wakes up destroys itself and its object.
template <class T>
class SingletonComponent : public engine::Component {
public:
    static T& Instance()
    {
        if (!IsAlive()) {
            T* found = engine::World::Current().template FindObjectOfType<T>();
            if (!found) {
                engine::GameObject* go = engine::World::Current().CreateObject(std::string(engine::BareTypeName<T>()));
                found = go->AddComponent<T>();
                // AddComponent's Awake already stored it.
            }
            Store(found);
        }
        return *_Instance;
    }
    // The live instance, or the first active T in the scene; never makes one.
    static T* InstanceOrNull()
    {
        if (!IsAlive())
            if (T* found = engine::World::Current().template FindObjectOfType<T>())
                Store(found);
        return IsAlive() ? _Instance : nullptr;
    }

    void Awake() override
    {
        if (&Instance() != this) {
            engine::GameObject* go = gameObject;
            go->DestroyComponent(this);
            GetWorld().Destroy(go);
            engine::LogWarning("has instance destory " + std::string(engine::BareTypeName<T>()));
        }
    }

private:
    static bool IsAlive()
    {
        return _Instance && !_Instance->IsDestroyed() && engine::World::Current().Resolve(objectId) == _Instance->gameObject;
    }
    static void Store(T* component)
    {
        if (!registered) {
            registered = true;
            SingletonRegistry::Add([] {
                _Instance = nullptr;
                objectId = {};
                registered = false;
            });
        }
        _Instance = component;
        objectId = component->gameObject->Id();
    }

    static inline T* _Instance = nullptr;
    static inline engine::ObjectId objectId;
    static inline bool registered = false;
};

}  // namespace app
