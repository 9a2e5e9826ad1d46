#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

// Every enabled canvas of every world, in the order they were enabled: DrawOrder walks this, never the scene.
std::vector<Canvas*>& EnabledCanvases()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

std::vector<int> SceneOrderKey(const Transform& node)
{
    std::vector<int> key;
    for (const Transform* t = &node; t; t = t->Parent())
        key.push_back(t->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

void Walk(const Transform& node, const UiFrame& frame, float alpha, bool blocks, std::vector<UiGraphic>& out)
{
    const auto& components = node.gameObject->Components();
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

float Canvas::ScaleFactor()
{
    const int width = Platform().screenWidth;
    return width > 0 ? static_cast<float>(width) / referenceWidth : 1.0f;
}

std::vector<Canvas*> Canvas::DrawOrder()
{
    const World* world = World::CurrentOrNull();
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : EnabledCanvases())
        if (&c->GetWorld() == world && c->IsActiveAndEnabled() && c->IsRoot())
            entries.push_back({c, SceneOrderKey(c->transform())});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const bool aScreen = a.canvas->renderMode == RenderMode::ScreenSpace;
        const bool bScreen = b.canvas->renderMode == RenderMode::ScreenSpace;
        if (aScreen != bScreen)
            return bScreen;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.canvas);
    return order;
}

bool Canvas::IsRoot() const { return RootCanvasOf(transform()) == this; }

UiFrame Canvas::RootFrame() const
{
    UiFrame frame;
    if (renderMode == RenderMode::ScreenSpace) {
        const float width = static_cast<float>(Platform().screenWidth);
        const float height = static_cast<float>(Platform().screenHeight);
        const float scale = ScaleFactor();
        frame.position = {width * 0.5f, height * 0.5f, 0.0f};
        frame.scale = {scale, scale, 1.0f};
        const float w = width / scale;
        const float h = height / scale;
        frame.rect = {-w * 0.5f, -h * 0.5f, w, h};
        return frame;
    }
    const Transform& t = transform();
    frame.position = t.Position();
    frame.rotation = t.Rotation();
    frame.scale = t.LossyScale();
    if (const RectTransform* rt = gameObject->GetComponent<RectTransform>())
        frame.rect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x,
                      rt->sizeDelta.y};
    return frame;
}

void Canvas::CollectGraphics(std::vector<UiGraphic>& out) const
{
    if (!IsActiveAndEnabled())
        return;
    Walk(transform(), RootFrame(), 1.0f, true, out);
}

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::LoadFields(const nlohmann::json& fields)
{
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
