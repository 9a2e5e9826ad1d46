#pragma once

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/BaseMachineView.h"
#include "scene/BoxProxy.h"
#include "windows/Effects.h"

#include <string>
#include <vector>

namespace scene {

// What the egg white and the egg yolk product line views share: the machine with its upgrade hint, the lock
// plate with the unlock button, the product box and the points jars and products pass. `LineInfo` is the
// line's model and `Window` its upgrade window; the extra jar cartons are named after the line's jar kind.
template <class LineInfo, class Window>
class ProductLineView : public BaseMachineView {
public:
    explicit ProductLineView(const char* jarBoxName) : jarBox(jarBoxName) {}

    LineInfo* Info = nullptr;
    engine::Button* btnUpgradeTip = nullptr;
    engine::GameObject* goUpgradeTip = nullptr;
    engine::Animator* animUnlock = nullptr;
    BoxProxy* productJarBox = nullptr;
    engine::Transform* machinePoint = nullptr;
    engine::Transform* enterPoint = nullptr;
    engine::ParticleEffect* psUpgrade = nullptr;
    // Every jar place of every extra carton, the extra cartons, and jars per carton.
    std::vector<engine::GameObject*> exJarList;
    std::vector<engine::GameObject*> exJarBoxList;
    int boxJarCount = 20;
    engine::Text* txtExEggDesc = nullptr;
    engine::Animator* animEx = nullptr;

    void Awake() override
    {
        if (engine::Transform* node = transform().Find("Machine")) {
            machine = node->gameObject;
            animUnlock = node->gameObject->GetComponent<engine::Animator>();
        }
        btnUpgradeTip = app::Util::GetChildControl<engine::Button>(gameObject, "Machine/UpUI/Canvas/BtnUp");
        goUpgradeTip = btnUpgradeTip ? btnUpgradeTip->gameObject : nullptr;
        if (engine::Transform* node = transform().Find("NewLineUnlockUI"))
            goLock = node->gameObject;
        if (engine::Transform* node = transform().Find("Machine/Box"))
            productJarBox = app::Util::AddMissingComponent<BoxProxy>(node->gameObject);
        machinePoint = transform().Find("MachinePoint");
        enterPoint = transform().Find("EnterPoint");
        psUpgrade = windows::FindEffect(gameObject, "Machine/Machine/FX_up");
        txtExEggDesc = app::Util::GetChildControl<engine::Text>(gameObject, "Machine/cartons/TipUI/Canvas/bg/Text");
        animEx = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/cartons/TipUI");
        if (animEx)
            animEx->SetEnabled(false);
        BindExCartons();
        BindUnlockButton("NewLineUnlockUI/UnlockUI");
        if (btnUpgradeTip)
            btnUpgradeTip->onClick.template AddListener<&ProductLineView::OnBtnUpgradeTipClick>(this);
    }

    void SetData(model::BaseMachineInfo& info, FactoryView& view) override
    {
        Info = &dynamic_cast<LineInfo&>(info);
        factoryView = &view;
        ShowUnlockState();
        RefreshExJar();
        RefreshBtn();
    }

    void Unlock() override
    {
        ShowUnlockState();
        if (animUnlock)
            animUnlock->SetEnabled(true);
    }

    model::BaseMachineInfo* MachineInfo() const override { return Info; }

    void RefreshUpgradeTip()
    {
        if (goUpgradeTip && Info)
            goUpgradeTip->SetActive(Info->CanUpgrade());
    }

    void RefreshExJar()
    {
        if (!Info)
            return;
        ShowFirst(exJarList, Info->exJarNumber);
        const int cartons = Info->exMaxJarNumber / boxJarCount + (Info->exMaxJarNumber % boxJarCount != 0 ? 1 : 0);
        ShowFirst(exJarBoxList, cartons);
        if (txtExEggDesc)
            txtExEggDesc->text = Info->GetExJarDesc();
        if (animEx)
            animEx->SetEnabled(Info->exJarNumber >= Info->exMaxJarNumber);
    }

    void OnBtnUpgradeTipClick()
    {
        if (!Info)
            return;
        if (auto* window = Window::Instance())
            window->OpenWindow(*Info, psUpgrade);
    }

private:
    void BindExCartons()
    {
        exJarList.clear();
        exJarBoxList.clear();
        for (int i = 1; i <= 3; ++i) {
            engine::Transform* carton = transform().Find("Machine/cartons/" + std::string(jarBox) + "_" + std::to_string(i));
            if (!carton)
                continue;
            for (engine::Transform* child : carton->Children()) {
                exJarBoxList.push_back(child->gameObject);
                if (engine::Transform* items = child->Find("Item"))
                    for (engine::Transform* item : items->Children())
                        exJarList.push_back(item->gameObject);
            }
        }
    }

    static void ShowFirst(const std::vector<engine::GameObject*>& list, int number)
    {
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->SetActive(static_cast<int>(i) < number);
    }

    const char* jarBox;
};

}  // namespace scene
