#pragma once

#include "engine/core/Component.h"

namespace engine {

// An alpha group over a UI subtree. Alphas multiply down the tree; a group that does not block raycasts
// (or is not interactable) makes its whole subtree so. Alpha alone does not stop hits: a faded-out window
// that must let presses through also clears blocksRaycasts.
// Template fields: {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
