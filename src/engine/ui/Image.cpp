/*
 * Keeps an image's sprite as a pair of names and loads the sprite itself only when SetNativeSize
 * needs its size.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

void Image::SetSprite(const Sprite* newSprite)
{
    // The names are copied and the pointer is not kept, so the Sprite need not outlive the call.
    if (newSprite) {
        sprite = newSprite->name;
        atlas = newSprite->atlas;
    } else {
        sprite.clear();
        atlas.clear();
    }
}

void Image::SetNativeSize()
{
    if (sprite.empty())
        return;
    const Sprite* loaded = Sprite::Load(atlas, sprite);
    RectTransform* rt = GetRectTransform();
    if (loaded && rt)
        rt->sizeDelta = loaded->size;
}

// Clamped on reading, so the field keeps what was set: 1.3 draws as 1 while `fillAmount` stays
// 1.3.
float Image::VisibleFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::LoadFields(const nlohmann::json& fields)
{
    LoadGraphicFields(fields);
    // An absent or non-string name leaves the current one in place.
    if (const auto it = fields.find("sprite"); it != fields.end() && it->is_string())
        sprite = it->get<std::string>();
    if (const auto it = fields.find("atlas"); it != fields.end() && it->is_string())
        atlas = it->get<std::string>();
    ReadFloat(fields, "fillAmount", fillAmount);
}

}  // namespace engine
