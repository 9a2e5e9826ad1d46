#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
}

namespace scene {

// A carton that fills item by item and closes: its item places are the children of "Item", in order, and its
// controller at "box/carton" plays "Collect" for each item and "Close" when the carton is baled.
class BoxProxy : public engine::Component {
public:
    engine::Animator* animBox = nullptr;
    std::vector<engine::GameObject*> itemList;

    void Awake() override;
    // Shows the first `number` item places and hides the rest.
    void RefreshItem(int number);
    void AddItem();
    void Bale();
};

}  // namespace scene
