#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

#include <vector>

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpace, WorldSpace };

// The UI is laid out for a 750 x 1334 portrait screen; screen-space canvases scale it so the reference width
// fills the screen's width (the height follows the screen's aspect, so a portrait screen is filled top to
// bottom by anything anchored to the top and bottom). Screens too wide for that hold the layout in a centred
// column instead (CanvasScaler.h).
constexpr float referenceWidth = 750.0f;
constexpr float referenceHeight = 1334.0f;

// One graphic as drawn this frame.
struct UiGraphic {
    Graphic* graphic = nullptr;
    UiFrame frame;                // in the canvas's space
    float alpha = 1.0f;           // product of the CanvasGroup alphas on and above it (not its colour's alpha)
    bool blocksRaycasts = true;   // false when a CanvasGroup on or above it does not block
};

// The root of a UI tree. A screen-space canvas covers the screen (the four layer panels of the window
// manager are four of them, siblings in drawing order); a world-space canvas floats in the scene, placed by
// its Transform (buttons and tips over machines). Canvases nested in another canvas's tree are ordinary
// nodes of that tree. Template fields: {"type": "Canvas", "renderMode": "ScreenSpace", "sortingOrder": 0}
// ("WorldSpace" for the other mode).
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;

    // Pixels per UI unit on a screen-space canvas (CanvasLayout::scale): screen width / referenceWidth on a
    // portrait screen.
    static float ScaleFactor();
    // Every active and enabled root canvas of the current world, bottom first: world-space canvases under
    // screen-space ones; within each mode by sortingOrder, then in scene order (depth first, children in
    // order), so a later sibling panel draws over an earlier one.
    static std::vector<Canvas*> DrawOrder();
    // The same order into `out`, which is replaced; a caller that keeps `out` between frames allocates nothing.
    static void DrawOrder(std::vector<Canvas*>& out);

    bool IsRoot() const;
    // The canvas's own frame: the whole screen in UI units (with the safe column), or its placed rectangle in
    // the world.
    UiFrame RootFrame() const;
    // The enabled graphics of the active objects in this canvas's tree, in drawing order (a node before its
    // children, children in order). `out` is appended to.
    void CollectGraphics(std::vector<UiGraphic>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
