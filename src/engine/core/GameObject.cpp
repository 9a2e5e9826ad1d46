#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& w, std::string n, ObjectId objectId)
    : name(std::move(n)), transform(*this), world(&w), id(objectId)
{
}

GameObject::~GameObject() = default;

Component* GameObject::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

void GameObject::Reserve(std::size_t count, std::size_t children)
{
    components.reserve(count);
    transform.children.reserve(children);
}

Component* GameObject::Attach(std::unique_ptr<Component> owned)
{
    Component* c = owned.get();
    c->gameObject = this;
    c->ownTransform = &transform;
    components.push_back(std::move(owned));
    if (destroyed) {
        c->destroyed = true;   // added to an object on its way out: it never lives
        return c;
    }
    world->RegisterComponent(c);
    c->OnJoinWorld();
    if (activeInHierarchy) {
        c->awoken = true;
        c->Awake();
        if (!c->destroyed && c->enabled && activeInHierarchy)
            Enable(*c);
    }
    return c;
}

void GameObject::DestroyComponent(Component* component)
{
    if (component && component->gameObject == this)
        world->DestroyComponent(component);
}

void GameObject::SetActive(bool active)
{
    if (activeSelf == active)
        return;
    activeSelf = active;
    RefreshActivity();
}

void GameObject::OnParentChanged() { RefreshActivity(); }

void GameObject::RefreshActivity()
{
    const Transform* p = transform.Parent();
    const bool now = activeSelf && (!p || p->gameObject->activeInHierarchy);
    if (now == activeInHierarchy)
        return;
    activeInHierarchy = now;
    if (now)
        RunEnableSteps();
    else
        RunDisableSteps();
    // A life-cycle step may reparent children, so they are walked from a copy: the deeper levels of this
    // walk put theirs after it in the same kept buffer and take them off again, so nothing is allocated.
    static std::vector<Transform*> walk;
    const size_t first = walk.size();
    walk.insert(walk.end(), transform.Children().begin(), transform.Children().end());
    const size_t end = walk.size();
    for (size_t i = first; i < end; ++i)
        walk[i]->gameObject->RefreshActivity();
    walk.resize(first);
}

void GameObject::RunEnableSteps()
{
    // Index loop: Awake may add components; they run their own steps from Attach.
    const size_t count = components.size();
    for (size_t i = 0; i < count && activeInHierarchy; ++i) {
        Component& c = *components[i];
        if (c.destroyed)
            continue;
        if (!c.awoken) {
            c.awoken = true;
            c.Awake();
        }
        if (c.enabled && !c.live && !c.destroyed && activeInHierarchy)
            Enable(c);
    }
}

void GameObject::RunDisableSteps()
{
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i)
        if (components[i]->live)
            Disable(*components[i]);
}

void GameObject::Enable(Component& c)
{
    c.live = true;
    c.GetWorld().RefreshRunsUpdate(c);
    if (!c.started)
        c.GetWorld().QueueStart(c);
    c.OnEnable();
}

void GameObject::Disable(Component& c)
{
    c.live = false;
    c.GetWorld().RefreshRunsUpdate(c);
    c.GetWorld().Routines().StopAll(&c);
    c.OnDisable();
}

}  // namespace engine
