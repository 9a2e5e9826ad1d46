#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectId.h"
#include "engine/ui/UiLayout.h"

#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Turns pointer input (mouse button 0 or the first touch, through engine::Input) into button clicks. A press
// remembers the button under the pointer (the nearest enabled Button on or above the top-most graphic hit);
// the release clicks it when the top-most graphic under the pointer leads to that same button and the button
// is interactable then. Clicks run in this component's Update: put the EventSystem in the scene before the
// game's components (the UI root template carries one) so clicks come early in the frame.
// IsPointerOverGameObject does not depend on that order: it hit-tests the pointer when asked.
// A finger is wider than a small button: a button's own graphic that shows smaller on screen than
// `minimumTargetPoints` points (CSS pixels; engine::Platform().pixelRatio pixels each) in a direction is hit
// within that many points around its centre in that direction, though it draws no larger. Graphics above it
// still come first.
// Template fields: {"type": "EventSystem", "minimumTargetPoints": 44}.
class EventSystem : public Component {
public:
    float minimumTargetPoints = 0.0f;   // 0: every graphic is hit within its own rectangle only

    // The first enabled event system of the current world, or null. Only that one handles input.
    static EventSystem* Current();
    // Every raycast target under a screen point (pixels, origin bottom left), top-most first. Targets are
    // enabled graphics with raycastTarget set, on active objects, not under a CanvasGroup that lets rays
    // through; world-space canvases are hit through Camera::Main(), or the event camera of a GraphicRaycaster on
    // the canvas, and lie under screen-space ones.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // The same for one canvas only.
    static std::vector<RaycastResult> RaycastCanvas(const Canvas& canvas, Vec2 screenPoint);
    static bool IsPointerOverGameObject(Vec2 screenPoint);
    // At the pointer's current position.
    static bool IsPointerOverGameObject();
    // The button a press would click at a screen point: the nearest enabled Button on or above the top-most
    // hit; null when nothing is hit or the hit has no button.
    static Button* ButtonAt(Vec2 screenPoint);

    // The button the current press started on, while the press lasts and the button lives.
    Button* PressedButton() const;
    // The screen rectangle (pixels) within which a press hits `graphic`: its on-screen bounds, widened to the
    // minimum target of the current event system when it is a button's own graphic. Empty when not on screen.
    static Rect HitRect(const Graphic& graphic);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;

private:
    ObjectId pressedObject;
    Button* pressedButton = nullptr;
};

}  // namespace engine
