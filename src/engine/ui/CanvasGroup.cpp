/*
 * Reads the group's settings from JSON; Canvas and Button apply them when they walk the tree.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiFields.h"

namespace engine {

void CanvasGroup::LoadFields(const nlohmann::json& fields)
{
    ReadFloat(fields, "alpha", alpha);
    ReadBool(fields, "interactable", interactable);
    ReadBool(fields, "blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
