#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

struct Sprite;

// A UI image: a sprite (by atlas and name; none draws the plain colour) tinted by its colour. It shows the
// left `fillAmount` share of its rectangle (the sprite cut, not squeezed), so a progress bar is an image whose
// fill follows the progress; the default 1 shows all of it. Hits still cover the whole rectangle.
// Template fields: {"type": "Image", "sprite": "icon_House", "atlas": "Main", "color": [1, 1, 1, 1],
// "fillAmount": 1, "raycastTarget": true}.
class Image : public Graphic {
public:
    std::string sprite;
    std::string atlas;
    float fillAmount = 1.0f;

    // Takes the sprite's names; null clears the sprite.
    void SetSprite(const Sprite* newSprite);
    // Resizes the node's rectangle (its sizeDelta) to the sprite's size in pixels; nothing without a sprite
    // or a RectTransform.
    void SetNativeSize();
    // The share of the width drawn: fillAmount clamped to [0, 1].
    float VisibleFill() const;

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
