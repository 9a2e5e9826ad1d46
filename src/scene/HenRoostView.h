#pragma once

#include "engine/core/Math.h"
#include "scene/BaseMachineView.h"

#include <vector>

namespace model {
class HenRoostInfo;
}

namespace scene {

// A hen roost building: the house while unlocked, the lock plate with its unlock button while locked, and
// the path ("PathRoot") along which its chickens walk out towards the collecting line.
class HenRoostView : public BaseMachineView {
public:
    model::HenRoostInfo* Info = nullptr;
    std::vector<engine::Transform*> points;
    std::vector<engine::Vec3> path;
    int walkNumber = 3;
    engine::Animator* animUnlock = nullptr;

    void Awake() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override;
};

}  // namespace scene
