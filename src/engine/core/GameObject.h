#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// A named node of the scene. It owns its Transform and its components; the World owns the object itself.
class GameObject {
public:
    GameObject(World& world, std::string name, ObjectId id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    ObjectId Id() const { return id; }
    World& GetWorld() const { return *world; }
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = Component::Make<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Room for `count` components and `children` children at once, for a builder that knows how many come.
    void Reserve(std::size_t count, std::size_t children);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed)
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* found = t->gameObject->GetComponent<T>())
                return found;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const Transform* child : transform.Children())
            if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destroys one component at the end of the frame.
    void DestroyComponent(Component* component);

    // Where the object is born inactive while a template is being built, no life-cycle step runs until
    // the builder activates it; this is how Awake comes after every field of the tree is loaded.
    bool dontDestroyOnLoad = false;

private:
    friend class Transform;
    friend class World;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActivity();
    void RunEnableSteps();
    void RunDisableSteps();
    static void Enable(Component& c);
    static void Disable(Component& c);

    World* world;
    ObjectId id;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
};

}  // namespace engine
