#pragma once

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

namespace ui {

// The static accessor of window class T: the window, made hidden on first use; null when its template is
// missing or carries no T.
template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    static T* Instance()
    {
        BaseWindow* window = WindowMgr::Instance().GetWindow(std::string(engine::BareTypeName<T>()));
        return dynamic_cast<T*>(window);
    }
};

}  // namespace ui
