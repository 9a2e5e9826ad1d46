#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/Routine.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace scene {

// A delivery car with a fixed number of carton places (the children of "Box"). Cartons fly onto it one at a
// time; when it is full its owner starts the sale trip: the car drives out of the scene and comes back empty.
// Callers bale a carton for it only while `canAddBox` is true.
class CarProxy : public engine::Component {
public:
    std::vector<engine::GameObject*> boxList;
    std::vector<engine::Vec3> localPosList;
    std::vector<engine::Vec3> localEulList;
    bool canAddBox = true;
    engine::Vec3 outMidOffset{2.5f, 0.0f, 2.37f};
    engine::Vec3 outOffset{5.0f, 0.0f, 0.0f};
    engine::Vec3 enterOffset{3.0f, 0.0f, 0.0f};
    engine::Vec3 enterMidOffset{3.0f, 0.0f, -3.0f};   // kept with its value; no movement uses it
    float outZ = -25.0f;
    engine::Vec3 outEul{0.0f, 180.0f, 0.0f};

    void Awake() override;
    int BoxCount() const { return static_cast<int>(boxList.size()); }
    // Shows the first `number` carton places and hides the rest.
    void RefreshBox(int number);
    // Flies the carton of place `id` (the last place when `id` is beyond it) from a world pose into place.
    void AddBox(engine::Vec3 startPos, engine::Vec3 eul, int id);
    // Starts the sale trip on the shared routine runner.
    void SaleBox();
    // The sale trip; the egg processing machines start it on the runner themselves.
    engine::Routine Sale();
};

}  // namespace scene
