#pragma once

#include "engine/core/Math.h"
#include "scene/BaseMachineView.h"

#include <vector>

namespace model {
class HenRoostInfo;
}

namespace scene {

class WalkChickenProxy;

// A hen roost building: the house while unlocked, the lock plate with its unlock button while locked, and
// the path ("PathRoot") along which its chickens walk out towards the collecting line. An unlocked roost
// shows `walkNumber` chickens strolling in its yard and lets a pooled chicken out whenever its model says so.
class HenRoostView : public BaseMachineView {
public:
    model::HenRoostInfo* Info = nullptr;
    std::vector<engine::Transform*> points;
    std::vector<engine::Vec3> path;
    std::vector<WalkChickenProxy*> walkChickenProxies;
    int walkNumber = 3;
    engine::Animator* animUnlock = nullptr;

    void Awake() override;
    void SetData(model::BaseMachineInfo& info, FactoryView& view) override;
    void Unlock() override;
    model::BaseMachineInfo* MachineInfo() const override;

    // Lets a chicken of a random look out along the roost's path towards the line.
    void CreateChicken();
    // Fills the yard up to `walkNumber` strolling chickens, of looks 1, 2, 3 in that order.
    void CreateWalkChicken();
    // A random spot of the yard, local to the `machine` node.
    engine::Vec3 GetRandomWalkPos() const;

    static constexpr const char* CHICKEN_FOLDER = "Chicken";
    static constexpr const char* CHICKEN_TEMPLATE = "PRChicken_0";
};

}  // namespace scene
