/*
 * Finds the nearest hit by testing a ray against each enabled collider of the current world that
 * the layer mask lets through, filling `hit` only after the loop.
 */
#include "engine/scene/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"

namespace engine {

namespace {

bool InMask(int layer, int layerMask)
{
    // The range test must come first, since shifting by a negative amount or by 32 or more is
    // undefined. Mask 5 admits layers 0 and 2.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask)
{
    const World* world = World::CurrentOrNull();
    if (!world)
        return false;
    BoxCollider* nearest = nullptr;
    float nearestDistance = maxDistance;
    Vec3 nearestNormal;
    for (BoxCollider* c : BoxCollider::Enabled(*world)) {
        if (!InMask(c->gameObject->layer, layerMask))
            continue;
        float distance = 0.0f;
        Vec3 normal;
        if (!c->Intersect(ray, distance, normal))
            continue;
        // Ties go to the collider enabled first, so a pick is repeatable.
        const bool nearer = nearest ? distance < nearestDistance : distance <= maxDistance;
        // With a maximum of 10, a first hit at exactly 10 counts, but a second at 10 does not
        // replace it.
        if (nearer) {
            nearest = c;
            nearestDistance = distance;
            nearestNormal = normal;
        }
    }
    if (!nearest)
        return false;
    hit.point = ray.GetPoint(nearestDistance);
    hit.normal = nearestNormal;
    hit.distance = nearestDistance;
    hit.collider = nearest;
    hit.transform = &nearest->transform();
    return true;
}

}  // namespace engine
