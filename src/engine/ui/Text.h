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
// "alignment": "center", "richText": true, "raycastTarget": false, "outlineColor": [0, 0, 0, 0.8],
// "outlineWidth": 3, "minFontSize": 24}; alignment is a TextAnchor name
// ("UpperLeft" ... "LowerRight") or one of "left", "center", "right", "top", "bottom" (middle row or column).
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // A dark rim keeps a label legible over any background: the glyphs are drawn `outlineWidth` units out to
    // the four diagonals in `outlineColor` first. No outline while either is zero.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    // Above zero, a text wider than its rectangle shrinks to fit it on one line, never below this size (a value
    // that is sometimes long keeps the size it has when short).
    float minFontSize = 0.0f;

    // The runs to draw, in order (the whole text at fontSize when rich text is off).
    std::vector<TextRun> Runs() const;

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
