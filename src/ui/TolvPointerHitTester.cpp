/*
 * Narrows the event system's raycast to hits on one canvas, the one Awake finds on the component's
 * own object.
 */
#include "ui/TolvPointerHitTester.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace ui {

void TolvPointerHitTester::Awake() { canvas = gameObject->GetComponent<engine::Canvas>(); }

engine::Camera* TolvPointerHitTester::EventCamera()
{
    if (!TargetCamera)
        TargetCamera = engine::Camera::Main();
    return TargetCamera;
}

std::vector<engine::RaycastResult> TolvPointerHitTester::Raycast(engine::Vec2 screenPoint)
{
    // Called only to fill TargetCamera on first use; the result is not needed here.
    EventCamera();
    std::vector<engine::RaycastResult> hits;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPoint))
        if (hit.canvas == canvas)
            hits.push_back(hit);
    return hits;
}

}  // namespace ui
