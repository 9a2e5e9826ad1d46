#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace scene {

// Holds an optional callback that template events may run.
class ClickEventProxy : public engine::Component {
public:
    std::function<void()> action;

    void Invoke()
    {
        if (action)
            action();
    }
};

}  // namespace scene
