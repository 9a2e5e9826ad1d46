/*
 * Answers layout questions about a node by working out its frame from its ancestors on each call.
 * Nothing is cached here, so a changed anchor or size shows in the next query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFields.h"

namespace engine {

Canvas* RectTransform::RootCanvas() const { return RootCanvasOf(transform()); }

std::optional<UiFrame> RectTransform::Frame() const { return UiFrameOf(transform()); }

Rect RectTransform::LocalRect() const
{
    const auto frame = Frame();
    // Outside a canvas the anchors have no parent rectangle to act on, so sizeDelta alone is the
    // size: 100 x 100 with a centred pivot gives (-50, -50, 100, 100).
    return frame ? frame->rect : Rect{-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const
{
    const auto frame = Frame();
    return frame ? frame->Corners() : std::array<Vec3, 4>{};
}

Rect RectTransform::ScreenRect() const
{
    const Canvas* canvas = RootCanvas();
    const auto frame = Frame();
    if (!canvas || !frame)
        return {};
    return ScreenBounds(*canvas, frame->Corners());
}

void RectTransform::LoadFields(const nlohmann::json& fields)
{
    ReadVec2(fields, "anchorMin", anchorMin);
    ReadVec2(fields, "anchorMax", anchorMax);
    ReadVec2(fields, "pivot", pivot);
    ReadVec2(fields, "anchoredPosition", anchoredPosition);
    ReadVec2(fields, "sizeDelta", sizeDelta);
    ReadBool(fields, "anchorToSafeArea", anchorToSafeArea);
}

}  // namespace engine
