#pragma once

#include "engine/core/Component.h"
#include "ui/WindowSettings.h"

namespace engine {
class Canvas;
class Transform;
}

namespace ui {

// The 2D UI root: four layer panels as siblings, drawn in this order: "NormalPanel", "ModalPanel",
// "TipsPanel", "SystemPanel". The first root to wake up stays; any later one removes itself.
class UIRootTwoD : public engine::Component {
public:
    static UIRootTwoD* Instance();

    engine::Canvas* normalCanvas = nullptr;
    engine::Canvas* modalCanvas = nullptr;
    engine::Canvas* tipCanvas = nullptr;
    engine::Canvas* systemCanvas = nullptr;

    void Awake() override;
    // Puts a window under the panel of its type, keeping its authored local values; a type outside the four
    // leaves it where it is.
    void SortWindow(engine::Transform& window, WindowType winType);
    engine::Transform* Panel(WindowType winType) const;
};

}  // namespace ui
