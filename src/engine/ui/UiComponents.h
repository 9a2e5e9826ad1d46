#pragma once

namespace engine {

// Registers RectTransform, Canvas, CanvasGroup, Image, Text, Button and EventSystem with the component
// registry under those names, for templates.
void RegisterUiComponents();

}  // namespace engine
