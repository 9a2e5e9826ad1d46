/*
 * Ties a pointer hit test to the canvas on the same object, looked up on each call; an object
 * without a canvas gives an empty list.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

Camera* GraphicRaycaster::EventCamera() { return Camera::Main(); }

Canvas* GraphicRaycaster::TargetCanvas() const { return gameObject->GetComponent<Canvas>(); }

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vec2 screenPoint)
{
    const Canvas* canvas = TargetCanvas();
    return canvas ? EventSystem::RaycastCanvas(*canvas, screenPoint) : std::vector<RaycastResult>{};
}

}  // namespace engine
