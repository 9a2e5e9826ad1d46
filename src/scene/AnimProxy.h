#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Animator;
}

namespace scene {

// Replays an animation each time its object is switched on, by firing the trigger `actName`.
class AnimProxy : public engine::Component {
public:
    std::string actName;
    engine::Animator* anim = nullptr;

    void Awake() override;
    void OnEnable() override;
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace scene
