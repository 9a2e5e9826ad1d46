#include "engine/scene/Visibility.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"

namespace engine {

void Visibility::MarkSeen(Transform* node)
{
    // Walks up until an ancestor already marked this step: each object is visited once a step.
    for (; node; node = node->Parent()) {
        const ObjectId id = node->gameObject->Id();
        if (id.index >= seen.size())
            seen.resize(static_cast<size_t>(id.index) + 1);
        Seen& entry = seen[id.index];
        const bool sameObject = entry.generation == id.generation;
        if (sameObject && entry.frame == frame)
            return;
        const bool seenBefore = sameObject && entry.frame + 1 == frame;
        entry = {id.generation, frame};
        if (!seenBefore)
            becameVisible.push_back(id);
    }
}

void Visibility::SendBecameVisible()
{
    // A callback may create, enable or destroy anything: each object is looked up again, and its component
    // list is walked by index with its size read anew.
    for (const ObjectId id : becameVisible) {
        GameObject* object = world.Resolve(id);
        if (!object)
            continue;
        for (size_t i = 0; i < object->Components().size(); ++i)
            if (Component* c = object->Components()[i].get(); c->IsActiveAndEnabled())
                c->OnBecameVisible();
    }
    becameVisible.clear();
}

void Visibility::Step(float, float)
{
    ++frame;
    seenShapes = 0;
    const Camera* camera = Camera::Main();
    if (!camera || &camera->GetWorld() != &world)
        return;
    const Camera::ViewVolume view = camera->View();
    for (const MeshShape* shape : MeshShape::Visible()) {
        if (&shape->GetWorld() != &world || !shape->IsSeenBy(view))
            continue;
        ++seenShapes;
        MarkSeen(&shape->transform());
    }
    SendBecameVisible();
}

}  // namespace engine
