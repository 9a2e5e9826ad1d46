#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace engine {

class Camera;
class Canvas;

// The pointer hit test of the canvas on its object. The event system hit-tests every canvas, and sees a
// world-space one through Camera::Main() unless a GraphicRaycaster on it names another event camera; a
// screen-space canvas needs no camera. Subclasses choose the camera by overriding EventCamera.
class GraphicRaycaster : public Component {
public:
    // The camera world-space graphics of this canvas are hit through; null hits none of them.
    virtual Camera* EventCamera();
    // The canvas on this object (looked up each time; null when there is none).
    Canvas* TargetCanvas() const;
    // This canvas's raycast targets under a screen point (pixels, origin bottom left), top-most first.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint);
};

}  // namespace engine
