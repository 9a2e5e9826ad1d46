/*
 * Opens and closes a window through one animation routine that runs in either direction. DoOpen
 * and DoClose flip hasOpen first, so a repeated call does nothing, then run the hooks and start
 * the animation. The completion hook, OnOpen or OnClose, follows when the tween ends, or at once
 * where there is nothing to play. Both directions share the same two tween handles, so starting
 * one animation stops the other.
 */
#include "ui/BaseWindow.h"

#include "app/LocalAssetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MaskItemView.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

namespace ui {

namespace {

// Opening and closing are mirror images: the same moves between the hidden pose (the default position, scale
// and alpha 0) and the shown one (the open position, scale and alpha 1). Only opening sets the scale and alpha
// it starts from; closing starts where the window is, mid-animation included.
struct AnimDirection {
    engine::Vec3 WindowInfo::*fromPos;
    engine::Vec3 WindowInfo::*toPos;
    float to;   // scale and alpha at the end
    bool startsHidden;
    // The hooks are virtual, so a call through this pointer still reaches the derived window's
    // override.
    void (BaseWindow::*done)();
};

constexpr AnimDirection OPENING{&WindowInfo::defaultPos, &WindowInfo::openPos, 1.0f, true, &BaseWindow::OnOpen};
constexpr AnimDirection CLOSING{&WindowInfo::openPos, &WindowInfo::defaultPos, 0.0f, false, &BaseWindow::OnClose};

}  // namespace

WindowInfo* BaseWindow::windowInfo()
{
    if (!m_windowInfo)
        m_windowInfo = gameObject->GetComponent<WindowInfo>();
    if (!m_windowInfo)
        m_windowInfo = gameObject->AddComponent<WindowInfo>();   // a template without settings gets the defaults
    return m_windowInfo;
}

void BaseWindow::Awake()
{
    AddClose();
    InitCtrl();
    canvasGroup = gameObject->GetComponent<engine::CanvasGroup>();
}

void BaseWindow::AddClose()
{
    // The settings component is fetched on demand here, as this runs first in Awake. An area that
    // already exists is kept, so a second call adds no other.
    if (!windowInfo()->closeOnEmpty || emptyClose)
        return;
    const nlohmann::json* prefab = app::LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!prefab)
        return;
    emptyClose = engine::Template::Instantiate(*prefab, nullptr);
    if (!emptyClose)
        return;
    emptyClose->layer = gameObject->layer;
    emptyClose->name = "EmptyClose";
    emptyClose->transform.SetParent(&transform(), false);
    emptyClose->transform.SetAsFirstSibling();   // behind the window's content
    // Bound for the window's life, not through `subs`: closing must not take the close area's action away.
    if (auto* button = emptyClose->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener<&BaseWindow::OnCloseButton>(this);
    }
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(windowName); }

void BaseWindow::DoOpen()
{
    if (hasOpen)
        return;
    hasOpen = true;
    // A window closed by an animation is left in its hidden pose, for example at scale 0. The
    // shown pose is restored first because the open animation may be of another type and would
    // never touch that value.
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject->SetActive(true);
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::DoClose(bool needPlay)
{
    if (!hasOpen)
        return;
    hasOpen = false;
    // The handlers go before the animation starts, so the window no longer reacts through `subs`
    // while it is moving out.
    ClearMsg();
    OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

void BaseWindow::ResetWindow()
{
    WindowInfo* info = windowInfo();
    transform().SetLocalPosition(info->openAnimType == OpenAnimType::Position ? info->openPos : engine::Vec3::Zero());
    transform().SetLocalScale(engine::Vec3::One());
    if (canvasGroup)
        canvasGroup->alpha = 1.0f;
}

void BaseWindow::KillAnimations()
{
    tweener.Kill();
    tweener = {};
    alphaTweener.Kill();
    alphaTweener = {};
}

void BaseWindow::PlayOpenAnim() { PlayAnim(windowInfo()->openAnimType, true); }

void BaseWindow::PlayCloseAnim() { PlayAnim(windowInfo()->closeAnimType, false); }

void BaseWindow::PlayAnim(OpenAnimType type, bool opening)
{
    const AnimDirection& way = opening ? OPENING : CLOSING;
    // An unfinished animation is stopped before the new one begins. Left running, a close could
    // still reach OnClose and deactivate a window that has just been reopened.
    KillAnimations();
    WindowInfo* info = windowInfo();
    const float time = info->animTime;
    const auto done = way.done;
    // Only the tween passed here carries the completion hook, so each animation hands over exactly
    // one. It ignores the time scale, so windows still move while the game's time is paused.
    auto track = [this, done](engine::Tween t) {
        tweener = t.SetIgnoreTimeScale().OnComplete([this, done] {
            (this->*done)();
            tweener = {};
        });
    };
    switch (type) {
    case OpenAnimType::None:
        (this->*done)();
        break;
    case OpenAnimType::Position:
        // Unlike scale and alpha, the position is set at the start in both directions: a close
        // begins at openPos.
        transform().SetLocalPosition(info->*way.fromPos);
        track(engine::Tweens::LocalMove(transform(), info->*way.toPos, time));
        break;
    case OpenAnimType::Scale:
        if (way.startsHidden)
            transform().SetLocalScale(engine::Vec3::Zero());
        // The target is 1 when opening and 0 when closing. A close begun at scale 0.4 shrinks from
        // 0.4 to 0 over the full animTime.
        track(engine::Tweens::Scale(transform(), way.to, time));
        break;
    case OpenAnimType::Alpha:
        if (!canvasGroup) {
            (this->*done)();   // nothing to fade
            break;
        }
        if (way.startsHidden)
            canvasGroup->alpha = 0.0f;
        track(engine::Tweens::Fade(*canvasGroup, way.to, time));
        break;
    case OpenAnimType::ScaleAndAlpha:
        if (way.startsHidden)
            transform().SetLocalScale(engine::Vec3::Zero());
        if (canvasGroup) {
            if (way.startsHidden)
                canvasGroup->alpha = 0.0f;
            // The fade runs beside the scale tween for the same time and carries no hook of its
            // own, so `done` is not called twice. Without a canvas group only the scale moves.
            alphaTweener = engine::Tweens::Fade(*canvasGroup, way.to, time).SetIgnoreTimeScale();
        }
        track(engine::Tweens::Scale(transform(), way.to, time));
        break;
    case OpenAnimType::Custom:
        (this->*done)();
        engine::LogError("未实现");
        break;
    }
}

void BaseWindow::AddMask()
{
    if (!windowInfo()->mask)
        return;
    // Reopening during the close animation can arrive here with the earlier mask still held, as
    // OnClose has not yet given it back.
    ReleaseMask();
    mask = WindowMgr::Instance().GetMaskView(transform());
}

void BaseWindow::ReleaseMask()
{
    if (mask) {
        mask->ClearData();
        mask = nullptr;
    }
}

// The mask is held until this point, so it stays up through the whole close animation.
void BaseWindow::OnClose()
{
    ReleaseMask();
    gameObject->SetActive(false);
}

}  // namespace ui
