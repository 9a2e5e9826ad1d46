#pragma once

#include "app/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/motion/Tween.h"
#include "ui/WindowSettings.h"

#include <string>
#include <string_view>

namespace engine {
class CanvasGroup;
class GameObject;
}

namespace ui {

class MaskItemView;
class WindowInfo;

// The base of every window: made once from its template, hidden while closed, shown again on the next open.
// A full cycle calls, in order: (first use only) InitCtrl; OnPreOpen, InitMsg, activation, the open
// animation, OnOpen ... ClearMsg, OnPreClose, the close animation, OnClose (which deactivates).
// Every override of OnClose calls the base.
class BaseWindow : public engine::Component {
public:
    engine::GameObject* emptyClose = nullptr;
    MaskItemView* mask = nullptr;
    bool hasOpen = false;
    engine::Tween tweener;
    engine::CanvasGroup* canvasGroup = nullptr;

    WindowInfo* windowInfo();
    // The window's name: its class's bare name ("MainWindow"). Set when the window manager makes it.
    const std::string& WindowName() const { return windowName; }

    void Awake() override;

    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    virtual void OnClose();
    // InitMsg adds the window's bus handlers and button listeners to `subs`; ClearMsg undoes them all (an
    // override that does more calls the base).
    virtual void InitMsg() {}
    virtual void ClearMsg() { subs.Clear(); }
    virtual void InitBtn() {}
    // Asks the window manager to close this window (also the empty-area button's action).
    virtual void CloseWindow();

    void DoOpen();
    void DoClose(bool needPlay);
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void AddClose();

protected:
    app::Subscriptions subs;

private:
    friend class WindowMgr;
    void OnCloseButton() { CloseWindow(); }
    void ReleaseMask();
    void KillAnimations();
    // One animation of the window's settings, towards the shown pose when opening, the hidden one otherwise.
    void PlayAnim(OpenAnimType type, bool opening);

    WindowInfo* m_windowInfo = nullptr;
    // The alpha half of a scale-and-alpha animation; killed with the tracked tween so two never fight.
    engine::Tween alphaTweener;
    std::string windowName;
};

}  // namespace ui
