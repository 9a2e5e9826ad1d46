#pragma once

#include "app/BroadcastCallBack.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
class Image;
}

namespace app {

// Scene-node and UI conveniences every window and view uses.
class Util {
public:
    // The component T on the node at slash path `target` below `obj`; null when the path or component is
    // missing. Nothing is logged: windows bind many optional widgets this way.
    template <class T>
    static T* GetChildControl(engine::GameObject* obj, std::string_view target)
    {
        if (!obj)
            return nullptr;
        engine::Transform* node = obj->transform.Find(target);
        return node ? node->gameObject->GetComponent<T>() : nullptr;
    }

    // `go`'s T, added first when it has none.
    template <class T>
    static T* AddMissingComponent(engine::GameObject* go)
    {
        if (!go)
            return nullptr;
        if (T* existing = go->GetComponent<T>())
            return existing;
        return go->AddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(engine::Component* comp)
    {
        return comp ? AddMissingComponent<T>(comp->gameObject) : nullptr;
    }

    // Changes the object's own active flag only when it differs, so no needless enable or disable runs.
    static void SetExpandActive(engine::GameObject* go, bool isActive)
    {
        if (go && go->ActiveSelf() != isActive)
            go->SetActive(isActive);
    }

    // Parses `str` as a decimal number ("." decimals, optional "," groups); on failure logs
    // `str` + " Error:" + the reason and leaves `value` unchanged. Texts that parse to an infinite or
    // not-a-number value count as failures.
    static bool TryDoubleParse(std::string_view str, double& value);
    // The same parse without a log line: the number, or nothing with the reason in `reason` when given.
    static std::optional<double> ParseNumber(std::string_view str, std::string* reason = nullptr);

    // Shows the language table's text for `str` (or `str` itself) formatted with `objs`, and keeps the label
    // in the current language through its LangProxy.
    static void SetTextFormat(engine::Text* text, std::string_view str, Payload objs);
    static void SetText(engine::Text* text, std::string_view str);
    // The date and time in the "en-US" form ("12/21/2026 3:04:05 PM", see DateTimeText), through SetText.
    static void SetText(engine::Text* text, std::chrono::sys_seconds dateTime);

    // Loads the sprite `atlasName`/`spriteName` into `image` (an empty sprite when it is missing, after logging
    // "Sprite is null " + atlasName + "/" + spriteName); with `setNative` the image takes the sprite's size.
    static void SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative);

    static void SetScale(engine::Transform& trans, float scale);
    static void SetPosX(engine::Transform& trans, float x);
    static void SetPosY(engine::Transform& trans, float y);
    static void SetPosZ(engine::Transform& trans, float z);
    // Replace one Euler angle (degrees) of the node's local rotation, keeping the other two.
    static void SetRotX(engine::Transform& trans, float x);
    static void SetRotY(engine::Transform& trans, float y);
    static void SetRotZ(engine::Transform& trans, float z);
    // Replace the alpha, or the red, green and blue, of an image's or a text label's colour, keeping the rest;
    // a null graphic is left alone.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    static void SetRGB(engine::Graphic* graphic, float r, float g, float b);
};

}  // namespace app
