/*
 * Ties the type names written in templates to the UI component classes by adding each pair to the
 * shared component registry.
 */
#include "engine/ui/UiComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // These strings must equal the "type" values in templates, so renaming one breaks templates
    // that use it.
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<Image>("Image");
    registry.Add<Text>("Text");
    registry.Add<Button>("Button");
    registry.Add<EventSystem>("EventSystem");
}

}  // namespace engine
