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

void BaseWindow::PlayOpenAnim()
{
    KillAnimations();
    WindowInfo* info = windowInfo();
    const float time = info->animTime;
    auto track = [this](engine::Tween t) {
        tweener = t.SetIgnoreTimeScale().OnComplete([this] {
            OnOpen();
            tweener = {};
        });
    };
    switch (info->openAnimType) {
    case OpenAnimType::None:
        OnOpen();
        break;
    case OpenAnimType::Position:
        transform().SetLocalPosition(info->defaultPos);
        track(engine::Tweens::LocalMove(transform(), info->openPos, time));
        break;
    case OpenAnimType::Scale:
        transform().SetLocalScale(engine::Vec3::Zero());
        track(engine::Tweens::Scale(transform(), 1.0f, time));
        break;
    case OpenAnimType::Alpha:
        if (!canvasGroup) {
            OnOpen();   // nothing to fade
            break;
        }
        canvasGroup->alpha = 0.0f;
        track(engine::Tweens::Fade(*canvasGroup, 1.0f, time));
        break;
    case OpenAnimType::ScaleAndAlpha:
        transform().SetLocalScale(engine::Vec3::Zero());
        if (canvasGroup) {
            canvasGroup->alpha = 0.0f;
            alphaTweener = engine::Tweens::Fade(*canvasGroup, 1.0f, time).SetIgnoreTimeScale();
        }
        track(engine::Tweens::Scale(transform(), 1.0f, time));
        break;
    case OpenAnimType::Custom:
        OnOpen();
        engine::LogError("未实现");
        break;
    }
}

void BaseWindow::PlayCloseAnim()
{
    KillAnimations();
    WindowInfo* info = windowInfo();
    const float time = info->animTime;
    auto track = [this](engine::Tween t) {
        tweener = t.SetIgnoreTimeScale().OnComplete([this] {
            OnClose();
            tweener = {};
        });
    };
    switch (info->closeAnimType) {
    case OpenAnimType::None:
        OnClose();
        break;
    case OpenAnimType::Position:
        transform().SetLocalPosition(info->openPos);
        track(engine::Tweens::LocalMove(transform(), info->defaultPos, time));
        break;
    case OpenAnimType::Scale:
        track(engine::Tweens::Scale(transform(), 0.0f, time));
        break;
    case OpenAnimType::Alpha:
        if (!canvasGroup) {
            OnClose();
            break;
        }
        track(engine::Tweens::Fade(*canvasGroup, 0.0f, time));
        break;
    case OpenAnimType::ScaleAndAlpha:
        if (canvasGroup)
            alphaTweener = engine::Tweens::Fade(*canvasGroup, 0.0f, time).SetIgnoreTimeScale();
        track(engine::Tweens::Scale(transform(), 0.0f, time));
        break;
    case OpenAnimType::Custom:
        OnClose();
        engine::LogError("未实现");
        break;
    }
}

void BaseWindow::AddMask()
{
    if (!windowInfo()->mask)
        return;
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

void BaseWindow::OnClose()
{
    ReleaseMask();
    gameObject->SetActive(false);
}

}  // namespace ui
