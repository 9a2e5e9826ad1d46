#include "scene/CollectArmView.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "model/CollectArmInfo.h"

namespace scene {

void CollectArmView::Awake()
{
    if (engine::Transform* arm = transform().Find("Arm")) {
        machine = arm->gameObject;
        anim = arm->gameObject->GetComponent<engine::Animator>();
    }
    if (engine::Transform* lock = transform().Find("UnlockUI"))
        goLock = lock->gameObject;
    chickenPoint = transform().Find(CHICKEN_POINT_PATH);
    BindUnlockButton("UnlockUI");
}

void CollectArmView::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    Info = &dynamic_cast<model::CollectArmInfo&>(info);
    factoryView = &view;
    ShowState();
    RefreshBtn();
}

void CollectArmView::Unlock() { ShowState(); }

void CollectArmView::ShowState()
{
    ShowUnlockState();
    if (tube && Info)
        tube->gameObject->SetActive(Info->IsUnlock());
}

model::BaseMachineInfo* CollectArmView::MachineInfo() const { return Info; }

}  // namespace scene
