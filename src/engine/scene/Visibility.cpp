#include "engine/scene/Visibility.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshShape.h"

#include <algorithm>
#include <atomic>

namespace engine {

Visibility::Visibility(World& owner, float lookPeriod) : world(owner), period(lookPeriod)
{
    world.Registry<OfWorld>().system = this;
}

Visibility::~Visibility()
{
    if (OfWorld& of = world.Registry<OfWorld>(); of.system == this)
        of.system = nullptr;
}

void Visibility::MarkSeen(Transform* node)
{
    // Walks up until an ancestor already marked by this look: each object is visited once a look.
    for (; node; node = node->Parent()) {
        const ObjectId id = node->gameObject->Id();
        if (id.index >= seen.size())
            seen.resize(static_cast<size_t>(id.index) + 1);
        Sighting& entry = seen[id.index];
        const bool sameObject = entry.generation == id.generation;
        if (sameObject && entry.look == look)
            return;
        const bool seenBefore = sameObject && entry.look + 1 == look;
        entry = {id.generation, look};
        if (!seenBefore)
            becameVisible.push_back(id);
    }
}

bool Visibility::SeenThroughAncestor(const MeshShape& shape) const
{
    // A part with nothing on it but its shape tells nobody anything once an ancestor is known to be seen
    // through nodes that have nothing on them either (a chicken's wing under its bare "Upper" group): every
    // node that anyone may ask about is marked already, so the part's world transform need not be worked out.
    if (shape.gameObject->Components().size() != 1)
        return false;
    for (const Transform* node = shape.transform().Parent(); node; node = node->Parent()) {
        const GameObject& object = *node->gameObject;
        if (IsMarked(object.Id()))
            return true;
        if (!object.Components().empty())
            return false;
    }
    return false;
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

std::uint32_t Visibility::StampOf(const Camera::ViewVolume& view)
{
    const bool same = viewStamp != 0 && view.position == lastView.position &&
                      view.inverseRotation.x == lastView.inverseRotation.x &&
                      view.inverseRotation.y == lastView.inverseRotation.y &&
                      view.inverseRotation.z == lastView.inverseRotation.z &&
                      view.inverseRotation.w == lastView.inverseRotation.w && view.halfWidth == lastView.halfWidth &&
                      view.halfHeight == lastView.halfHeight && view.nearClip == lastView.nearClip &&
                      view.farClip == lastView.farClip;
    if (!same) {
        // Stamps are counted across every visibility system, so that two looking at one world (or a shape
        // that saw another's look) never take each other's view for their own.
        static std::atomic<std::uint32_t> lastStamp{0};
        lastView = view;
        viewStamp = ++lastStamp;
        if (viewStamp == 0)   // wrapped: 0 stays "no answer yet"
            viewStamp = ++lastStamp;
    }
    return viewStamp;
}

void Visibility::Step(float, float unscaledDt)
{
    sinceLook += unscaledDt;
    if (looked && sinceLook < period)
        return;
    Look();
}

void Visibility::Look()
{
    looked = true;
    sinceLook = 0.0f;
    ++look;
    seenShapes = 0;
    const Camera* camera = Camera::Main();
    if (!camera || &camera->GetWorld() != &world)
        return;
    const Camera::ViewVolume view = camera->View();
    const std::uint32_t stamp = StampOf(view);
    // A shape known unseen is passed over first: either test would pass it over, and that one costs least.
    // The remembered answer is read once: nothing between here and working it out changes it.
    for (const MeshShape* shape : MeshShape::VisibleWithHoles(world)) {
        if (!shape)
            continue;
        const MeshShape::Memory memory = shape->Remembered(stamp);
        if (memory == MeshShape::Memory::Unseen || SeenThroughAncestor(*shape))
            continue;
        if (memory == MeshShape::Memory::None && !shape->WorkOutSeenBy(view, stamp))
            continue;
        ++seenShapes;
        MarkSeen(&shape->transform());
    }
    SendBecameVisible();
}

}  // namespace engine
