/*
 * Gives widgets access to their node's rectangle and loads their shared JSON fields; Image calls
 * LoadGraphicFields from its own LoadFields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return gameObject->GetComponent<RectTransform>(); }

void Graphic::LoadGraphicFields(const nlohmann::json& fields)
{
    ReadColor(fields, "color", color.r, color.g, color.b, color.a);
    ReadBool(fields, "raycastTarget", raycastTarget);
}

}  // namespace engine
