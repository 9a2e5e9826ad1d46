#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Camera;
class Canvas;
struct RaycastResult;
}

namespace ui {

// The pointer hit test of one canvas, with an event camera of its own: `TargetCamera`, or the main camera,
// taken on first use and kept.
class TolvPointerHitTester : public engine::Component {
public:
    engine::Camera* TargetCamera = nullptr;

    void Awake() override;
    engine::Camera* EventCamera();
    // The raycast targets of this canvas under a screen point, top-most first.
    std::vector<engine::RaycastResult> Raycast(engine::Vec2 screenPoint);

private:
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui
