/*
 * Shared lock and purchase display of the machine views: it binds the unlock button, shows either
 * the machine or its lock, and holds back a purchase's rise while a window hides the scene. The
 * model comes from the derived view through MachineInfo, and while that is null the methods here
 * change nothing. A click only asks the model to unlock; swapping the lock for the machine takes a
 * separate ShowUnlockState call.
 */
#include "scene/BaseMachineView.h"

#include "app/SoundCues.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/BaseMachineInfo.h"
#include "scene/NodeBindings.h"
#include "ui/BaseWindow.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

#include <string>

namespace scene {

void BaseMachineView::BindUnlockButton(std::string_view lockUiPath)
{
    const std::string base(lockUiPath);
    engine::Transform& root = transform();
    animBtnUnlock = NodeBindings::Control<engine::Animator>(root, base);
    btnUnlock = NodeBindings::Control<engine::Button>(root, base + "/Canvas/btnUnlock");
    imgLack = NodeBindings::Control<engine::Image>(root, base + "/Canvas/btnUnlock/unactive");
    txtCost = NodeBindings::Control<engine::Text>(root, base + "/Canvas/btnUnlock/Text");
    // The attention animation starts switched off; RefreshBtn turns it on once CanUnlock holds.
    if (animBtnUnlock)
        animBtnUnlock->SetEnabled(false);
    if (btnUnlock)
        btnUnlock->onClick.AddListener<&BaseMachineView::OnBtnUnlockClick>(this);
}

void BaseMachineView::ShowUnlockState()
{
    const model::BaseMachineInfo* info = MachineInfo();
    if (!info)
        return;
    const bool unlocked = info->IsUnlock();
    if (machine)
        machine->SetActive(unlocked);
    if (goLock)
        goLock->SetActive(!unlocked);
    if (txtCost)
        txtCost->text = app::ToolMgr::Instance().ACNum(info->cost, false, 3);
}

bool BaseMachineView::IsBought() const { return MachineInfo() && MachineInfo()->IsUnlock(); }

void BaseMachineView::RefreshBtn()
{
    const model::BaseMachineInfo* info = MachineInfo();
    if (!info)
        return;
    const bool can = info->CanUnlock();
    if (btnUnlock)
        btnUnlock->interactable = can;
    if (imgLack)
        app::Util::SetExpandActive(imgLack->gameObject, !can);
    if (animBtnUnlock)
        animBtnUnlock->SetEnabled(can);
}

void BaseMachineView::OnBtnUnlockClick()
{
    model::BaseMachineInfo* info = MachineInfo();
    if (!info)
        return;
    // TryUnlock gives no result that is used here, so the state is compared before and after: the
    // cue plays only on the change from locked to unlocked, not on a refused click.
    const bool wasUnlocked = info->IsUnlock();
    info->TryUnlock();
    if (!wasUnlocked && info->IsUnlock())
        app::PlayCue(app::Cue::Buy);
}

void BaseMachineView::OnBecameVisible() { engine::LogInfo(gameObject->name); }

bool BaseMachineView::SceneCovered()
{
    auto& windows = ui::WindowMgr::Instance();
    for (const std::string& name : windows.OpenList()) {
        ui::BaseWindow* window = windows.GetWindow(name);
        // A listed name may yield no window, and a window no info; both count as leaving the scene
        // in sight.
        const ui::WindowInfo* info = window ? window->windowInfo() : nullptr;
        // Modal windows dim the scene, system ones (an advertisement) fill the screen; the main window and
        // the message tips leave it in sight.
        if (info && (info->windowType == ui::WindowType::Modal || info->windowType == ui::WindowType::System))
            return true;
    }
    return false;
}

void BaseMachineView::PlayUnlockRise(engine::Animator* rise)
{
    if (!rise)
        return;
    if (!SceneCovered()) {
        StartRise(*rise);
        return;
    }
    // The null check above also serves the routine, which uses rise after its waits without
    // testing it again.
    StartRoutine(RiseWhenUncovered(rise), "UnlockRise");
}

engine::Routine BaseMachineView::RiseWhenUncovered(engine::Animator* rise)
{
    // The new product's window hands over to the advertisement in one frame: both count.
    while (SceneCovered())
        co_await engine::NextFrame();
    StartRise(*rise);
}

// The frame that starts the rise draws its first pose: the machine down in the floor, not whole.
void BaseMachineView::StartRise(engine::Animator& rise)
{
    rise.SetEnabled(true);
    rise.PoseNow();
}

}  // namespace scene
