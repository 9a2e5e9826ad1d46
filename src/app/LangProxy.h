#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Subscriptions.h"
#include "engine/core/Component.h"

#include <any>
#include <string>
#include <vector>

namespace app {

// Keeps a text label in the current language: it remembers the label's language key and format values and
// writes the label again when the language changes.
class LangProxy : public engine::Component {
public:
    std::string langKey;
    std::vector<std::any> langValue;
    bool isDynamic = false;

    void Apply();
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLangChange(Payload objs);

    Subscriptions subs;   // while enabled
};

}  // namespace app
