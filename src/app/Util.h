#pragma once

#include "engine/core/GameObject.h"

#include <string>
#include <string_view>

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

    static void SetScale(engine::Transform& trans, float scale);
    static void SetPosX(engine::Transform& trans, float x);
    static void SetPosY(engine::Transform& trans, float y);
    static void SetPosZ(engine::Transform& trans, float z);
};

}  // namespace app
