#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A UI text label. Labels do not catch presses unless asked (raycastTarget is false by default), so a
// button's caption never hides its button. Rich text understands the size tag (RichText.h).
// Template fields: {"type": "Text", "text": "0", "fontSize": 36, "color": [1, 1, 1, 1],
// "alignment": "center", "richText": true, "raycastTarget": false}; alignment is a TextAnchor name
// ("UpperLeft" ... "LowerRight") or one of "left", "center", "right", "top", "bottom" (middle row or column).
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    // The runs to draw, in order (the whole text at fontSize when rich text is off).
    std::vector<TextRun> Runs() const;

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
