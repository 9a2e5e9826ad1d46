#include "scene/WalkChickenProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Animator.h"
#include "scene/HenRoostView.h"
#include "scene/NodeBindings.h"

namespace scene {

void WalkChickenProxy::Awake() { anim = NodeBindings::Control<engine::Animator>(transform(), "animal"); }

void WalkChickenProxy::Trigger(const char* name)
{
    if (anim)
        anim->SetTrigger(name);
}

void WalkChickenProxy::SetHenRoost(HenRoostView& roost)
{
    henRoostView = &roost;
    state = WalkChickenState::Idle;
    Trigger("Idle");
    // The stroll turns the node's forward axis away from where it walks: the model inside must face its
    // node's back to walk head first.
    if (engine::Transform* animal = transform().Find("animal"))
        animal->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

void WalkChickenProxy::UpdateState()
{
    const float dt = engine::Time::deltaTime();
    if (state == WalkChickenState::Walk) {
        if (curTimer < actTime) {
            curTimer += dt;
            transform().SetLocalPosition(transform().LocalPosition() + dir * speed * dt);
            return;
        }
        Trigger("Idle");
        state = WalkChickenState::Idle;
        curTimer = 0.0f;
        return;
    }
    if (curTimer < actTime) {
        curTimer += dt;
        return;
    }
    StartWalk();
}

void WalkChickenProxy::StartWalk()
{
    Trigger("Walk");
    curTimer = 0.0f;
    target = henRoostView ? henRoostView->GetRandomWalkPos() : transform().LocalPosition();
    const engine::Vec3 from = transform().LocalPosition();
    const float distance = engine::Distance(target, from);
    dir = distance > 0.0f ? engine::Normalized(target - from) : engine::Vec3::Zero();
    actTime = distance / speed;
    // The direction is local to the roost; used as a world direction, which holds while the roost is not
    // rotated.
    if (distance > 0.0f)
        transform().SetRotation(engine::Quat::LookRotation(-dir));
    state = WalkChickenState::Walk;
}

}  // namespace scene
