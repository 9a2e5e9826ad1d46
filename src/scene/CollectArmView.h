#pragma once

#include "engine/core/Math.h"
#include "engine/motion/Routine.h"
#include "model/UpgradeDataType.h"
#include "scene/BaseMachineView.h"

namespace model {
class CollectArmInfo;
}

namespace scene {

class Chicken;

// A collect arm beside the chicken line: the arm and its segment of the egg tube while unlocked, the lock
// plate with its unlock button while locked. An idle unlocked arm catches a chicken that reaches it, holds it
// while it lays the factory's number of eggs into the egg tube, puts it down beside the line and sends it out.
// Its pace is the arm working speed attribute plus 1, times the speed boost, fixed for the whole catch.
class CollectArmView : public BaseMachineView {
public:
    static constexpr const char* CHICKEN_POINT_PATH =
        "Arm/Bone028/Bone29/control1/Bone31/control2/Bone033/control3/control4/Bone036/Bone037/PRChicken_01";

    model::CollectArmInfo* Info = nullptr;
    engine::Animator* anim = nullptr;
    engine::Animator* animUnlock = nullptr;   // on the arm's own node: the rise and flourish of a purchase
    engine::Transform* chickenPoint = nullptr;
    bool isWorking = false;
    engine::Transform* tube = nullptr;   // assigned by the factory view; may be absent
    Chicken* chicken = nullptr;          // the chicken being handled; none while idle

    // Per catch.
    float armSpeed = 1.0f;
    float totalProductTime = 0.0f;
    int eggNumber = 0;
    float eggSpeed = 1.0f;

    static constexpr float GRAB_TIME = 0.41666666f;   // at speed 1
    static constexpr float HOLD_TIME = 0.3f;
    static constexpr float PRODUCT_START_TIME = 0.5f;
    static constexpr float PRODUCT_TIME = 3.0f;
    static constexpr float EGG_CLIP_TIME = 1.1333333f;
    static constexpr float LAST_EGG_TIME = 0.6333333f;
    static constexpr float PUT_TIME = 1.0f;

    void Awake() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override;

    // Takes over a chicken that the line brought to this idle, unlocked arm, and starts the catch.
    void CatchChicken(Chicken* caught);

private:
    void ShowState();
    engine::Routine CatchRoutine();
    void PutChickenDown();
    float AttributeValue(model::UpgradeDataType type) const;
    // The arm's parts act out its controller's "Catch" and "Put": the beam dips to the line and lifts again.
    void ShowArmDip(float downTime, float upTime);

    engine::Transform* beam = nullptr;   // "Arm/Bone028", the part that reaches down to the line
    engine::Vec3 beamRest;
};

}  // namespace scene
