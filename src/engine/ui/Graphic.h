#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Base of the UI widgets that draw (Image, Text): a colour and whether presses may hit it. Hit testing uses
// the node's rectangle; the colour's alpha does not matter, so a transparent image still catches presses.
class Graphic : public Component {
public:
    struct Color {
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
        bool operator==(const Color&) const = default;
    } color;
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;

protected:
    // "color": [r, g, b, a] (a optional), "raycastTarget": bool.
    void LoadGraphicFields(const nlohmann::json& fields);
};

}  // namespace engine
