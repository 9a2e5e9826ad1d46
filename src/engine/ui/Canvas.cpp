/*
 * Puts a world's root canvases in drawing order and flattens each one's tree into a list of
 * graphics. Canvases enter a per-world registry when enabled and leave it when disabled; DrawOrder
 * filters and sorts that registry. CollectGraphics then walks one canvas's tree from its
 * RootFrame, handing the frame, alpha and raycast blocking down from parent to child. In both
 * lists a later entry lies on top of an earlier one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Every enabled canvas of a world, in the order they were enabled: DrawOrder walks this, never the scene.
struct EnabledCanvases {
    std::vector<Canvas*> canvases;
};

// A node's place in scene order: its sibling indices from the root down, appended to `keys`.
void AppendSceneOrderKey(const Transform& node, std::vector<int>& keys)
{
    const auto first = std::ssize(keys);
    // Climbing gives the indices leaf first: a node at index 2 under a root at index 0 appends 2,
    // 0, which becomes 0, 2. The reversal starts at `first`, so keys of other canvases already in
    // the vector keep their order.
    for (const Transform* t = &node; t; t = t->Parent())
        keys.push_back(t->GetSiblingIndex());
    std::reverse(keys.begin() + first, keys.end());
}

// `alpha` and `blocks` are passed by value, so what a group changes reaches its own subtree and
// not its siblings. Two nested groups of alpha 0.5 give 0.25 below the inner one.
void Walk(const Transform& node, const UiFrame& frame, float alpha, bool blocks, std::vector<UiGraphic>& out)
{
    const auto& components = node.gameObject->Components();
    // All groups on the node are applied before any of its graphics is emitted, so the order of
    // the components on an object does not matter.
    for (const auto& c : components)
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->IsActiveAndEnabled()) {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
        }
    for (const auto& c : components)
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->IsActiveAndEnabled())
            out.push_back({graphic, frame, alpha, blocks});
    for (const Transform* child : node.Children())
        if (child->gameObject->ActiveInHierarchy() && !child->gameObject->IsDestroyed())
            Walk(*child, ChildFrame(frame, *child), alpha, blocks, out);
}

}  // namespace

float Canvas::ScaleFactor() { return CurrentCanvasLayout().scale; }

std::vector<Canvas*> Canvas::DrawOrder()
{
    std::vector<Canvas*> order;
    DrawOrder(order);
    return order;
}

void Canvas::DrawOrder(std::vector<Canvas*>& out)
{
    // Kept between calls, so a frame allocates nothing once the canvases stop changing. Nothing below runs
    // game code, so no second call can start while these are in use.
    struct Entry {
        Canvas* canvas;
        std::ptrdiff_t keyBegin, keyEnd;   // the canvas's scene order key in `keys`
        std::size_t enabledIndex;          // ties go to the canvas enabled first
    };
    static std::vector<Entry> entries;
    static std::vector<int> keys;
    entries.clear();
    keys.clear();
    out.clear();
    const World* world = World::CurrentOrNull();
    if (!world)
        return;
    const auto& enabled = world->Registry<EnabledCanvases>().canvases;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        Canvas* c = enabled[i];
        // A nested canvas is left out because the walk of its root canvas already reaches its
        // graphics; listing it would emit them twice.
        if (!c->IsActiveAndEnabled() || !c->IsRoot())
            continue;
        // Positions rather than iterators are stored, since `keys` may reallocate while later
        // canvases append to it.
        const auto begin = std::ssize(keys);
        AppendSceneOrderKey(c->transform(), keys);
        entries.push_back({c, begin, std::ssize(keys), i});
    }
    // std::sort, unlike std::stable_sort, needs no buffer; the last tie-break keeps the order stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const bool aScreen = a.canvas->renderMode == RenderMode::ScreenSpace;
        const bool bScreen = b.canvas->renderMode == RenderMode::ScreenSpace;
        // When the modes differ, `a` comes first exactly when `b` is the screen-space one, which
        // puts world-space canvases at the bottom.
        if (aScreen != bScreen)
            return bScreen;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        const auto k = keys.begin();
        // Comparing index by index gives depth-first order: 0, 1, 5 sorts before 0, 2.
        if (!std::equal(k + a.keyBegin, k + a.keyEnd, k + b.keyBegin, k + b.keyEnd))
            return std::lexicographical_compare(k + a.keyBegin, k + a.keyEnd, k + b.keyBegin, k + b.keyEnd);
        return a.enabledIndex < b.enabledIndex;
    });
    for (const Entry& e : entries)
        out.push_back(e.canvas);
}

bool Canvas::IsRoot() const { return RootCanvasOf(transform()) == this; }

UiFrame Canvas::RootFrame() const
{
    UiFrame frame;
    if (renderMode == RenderMode::ScreenSpace) {
        const CanvasLayout layout = CurrentCanvasLayout();
        const float scale = layout.scale;
        const float w = layout.screen.x;
        const float h = layout.screen.y;
        // The position is in pixels but the rectangle is in UI units around that centre. On a 1500
        // x 2668 screen without insets the scale is 2, the position is (750, 1334) and the
        // rectangle runs from (-375, -667) with size 750 x 1334.
        frame.position = {static_cast<float>(Platform().screenWidth) * 0.5f,
                          static_cast<float>(Platform().screenHeight) * 0.5f, 0.0f};
        frame.scale = {scale, scale, 1.0f};
        frame.rect = {-w * 0.5f, -h * 0.5f, w, h};
        // The layout measures the column from the screen's lower left, while this frame's origin
        // is the centre, hence the shift by half the screen.
        frame.safeColumn = Rect{layout.column.x - w * 0.5f, layout.column.y - h * 0.5f, layout.column.width,
                                layout.column.height};
        return frame;
    }
    const Transform& t = transform();
    frame.position = t.Position();
    frame.rotation = t.Rotation();
    frame.scale = t.LossyScale();
    // Places the rectangle so that the pivot falls on the origin: a 200 x 100 size with pivot
    // (0.5, 0.5) starts at (-100, -50). Without a RectTransform the frame keeps its default
    // rectangle.
    if (const RectTransform* rt = gameObject->GetComponent<RectTransform>())
        frame.rect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x,
                      rt->sizeDelta.y};
    return frame;
}

void Canvas::CollectGraphics(std::vector<UiGraphic>& out) const
{
    if (!IsActiveAndEnabled())
        return;
    // The walk begins at the canvas's own object with full alpha and blocking on, so groups above
    // the canvas have no say.
    Walk(transform(), RootFrame(), 1.0f, true, out);
}

// Enabling again after a disable appends at the end, so the canvas then loses ties it used to win.
void Canvas::OnEnable() { GetWorld().Registry<EnabledCanvases>().canvases.push_back(this); }

void Canvas::OnDisable() { std::erase(GetWorld().Registry<EnabledCanvases>().canvases, this); }

void Canvas::LoadFields(const nlohmann::json& fields)
{
    // A missing or non-string value leaves the mode as it was, and so does an unknown name, after
    // a warning.
    if (const auto it = fields.find("renderMode"); it != fields.end() && it->is_string()) {
        const std::string mode = it->get<std::string>();
        if (mode == "WorldSpace")
            renderMode = RenderMode::WorldSpace;
        else if (mode == "ScreenSpace")
            renderMode = RenderMode::ScreenSpace;
        else
            LogWarning("Canvas: unknown renderMode \"" + mode + "\"; use ScreenSpace or WorldSpace");
    }
    ReadInt(fields, "sortingOrder", sortingOrder);
}

}  // namespace engine
