#pragma once

#include "scene/BaseMachineView.h"

namespace model {
class CollectArmInfo;
}

namespace scene {

// A collect arm beside the chicken line: the arm and its segment of the egg tube while unlocked, the lock
// plate with its unlock button while locked.
class CollectArmView : public BaseMachineView {
public:
    static constexpr const char* CHICKEN_POINT_PATH =
        "Arm/Bone028/Bone29/control1/Bone31/control2/Bone033/control3/control4/Bone036/Bone037/PRChicken_01";

    model::CollectArmInfo* Info = nullptr;
    engine::Animator* anim = nullptr;
    engine::Transform* chickenPoint = nullptr;
    bool isWorking = false;
    engine::Transform* tube = nullptr;   // assigned by the factory view; may be absent

    void Awake() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override;

private:
    void ShowState();
};

}  // namespace scene
