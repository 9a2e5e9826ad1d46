#pragma once

#include "engine/core/ObjectId.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
class Camera;
class Canvas;
}

namespace ui {

// The pointer hit test of one canvas, as the engine's standard one, with an event camera of its own:
// `TargetCamera`, or when that is empty the main camera, taken on first use and kept there. The event system
// asks it for that camera whenever it hit-tests the canvas's world-space graphics; the game's code never
// calls it. The canvas is found once, on creation. The UI root's four layer panels carry one each.
class TolvPointerHitTester : public engine::GraphicRaycaster {
public:
    engine::Camera* TargetCamera = nullptr;

    void Awake() override;
    // A camera destroyed since it was kept (the scene it belonged to was unloaded) is let go, and the main
    // camera of the moment taken in its place: the kept pointer is never read once its camera is gone.
    engine::Camera* EventCamera() override;
    engine::Canvas* CachedCanvas() const { return canvas; }

private:
    void Watch(const engine::Camera* camera);
    bool KeptCameraIsGone() const;

    engine::Canvas* canvas = nullptr;
    const engine::Camera* watchedCamera = nullptr;   // the kept camera whose object is noted
    engine::ObjectId watchedObject;
};

}  // namespace ui
