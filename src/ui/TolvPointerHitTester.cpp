/*
 * Picks the camera for a canvas's hit tests, checking the kept one through its object's id before
 * the pointer is used again, and falls back to the main camera.
 */
#include "ui/TolvPointerHitTester.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"

namespace ui {

void TolvPointerHitTester::Awake() { canvas = TargetCanvas(); }

engine::Camera* TolvPointerHitTester::EventCamera()
{
    if (TargetCamera && TargetCamera != watchedCamera)
        Watch(TargetCamera);   // set from outside since the last look, so alive now
    else if (TargetCamera && KeptCameraIsGone())
        TargetCamera = nullptr;
    // With no main camera either, the result is null and the next call looks again.
    if (!TargetCamera) {
        TargetCamera = engine::Camera::Main();
        if (TargetCamera)
            Watch(TargetCamera);
    }
    return TargetCamera;
}

void TolvPointerHitTester::Watch(const engine::Camera* camera)
{
    watchedCamera = camera;
    watchedObject = camera->gameObject->Id();
}

bool TolvPointerHitTester::KeptCameraIsGone() const
{
    const engine::GameObject* object = GetWorld().Resolve(watchedObject);
    // The object can outlive its camera component, so finding the object is not enough; only
    // addresses are compared.
    return !object || object->GetComponent<engine::Camera>() != watchedCamera;
}

}  // namespace ui
