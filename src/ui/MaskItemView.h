#pragma once

#include "engine/core/GameObject.h"
#include "ui/WindowSettings.h"

namespace ui {

// A pooled dimming mask. While in use it sits directly behind its window on the window's panel.
class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject* itemGO) : ItemGO(itemGO) {}

    engine::GameObject* const ItemGO;
    UIMaskState State = UIMaskState::None;

    void SetData(engine::Transform& window);
    void ClearData();
};

}  // namespace ui
