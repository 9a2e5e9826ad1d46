#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace scene {

class HenRoostView;

enum class WalkChickenState { Idle = 0, Walk = 1 };

// A chicken strolling inside its roost's yard: it walks to a random spot of the yard, then rests as long as
// the walk took, and again. It lives as long as the roost.
class WalkChickenProxy : public engine::Component {
public:
    HenRoostView* henRoostView = nullptr;
    WalkChickenState state = WalkChickenState::Idle;
    engine::Animator* anim = nullptr;
    float curTimer = 0.0f;
    float actTime = 0.0f;   // the walk's duration, and the rest after it
    float speed = 1.0f;     // units per second
    engine::Vec3 dir;
    engine::Vec3 target;

    void Awake() override;
    void Update() override { UpdateState(); }

    void SetHenRoost(HenRoostView& roost);
    void UpdateState();

private:
    void Trigger(const char* name);
    void StartWalk();
};

}  // namespace scene
