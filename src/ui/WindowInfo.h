#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/WindowSettings.h"

namespace ui {

// A window's settings, authored on the root of its template.
class WindowInfo : public engine::Component {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;   // a tap on the empty area around the content closes the window
    bool mask = false;           // dim what lies behind the window while it is open
    engine::Vec3 defaultPos;     // hidden position of Position animations
    engine::Vec3 openPos;        // shown position of Position animations
    int group = 0;               // opening a window of group g != 0 closes the other open windows of group g

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace ui
