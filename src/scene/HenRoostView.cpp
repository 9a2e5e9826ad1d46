#include "scene/HenRoostView.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "model/HenRoostInfo.h"

namespace scene {

void HenRoostView::Awake()
{
    animUnlock = gameObject->GetComponent<engine::Animator>();
    if (engine::Transform* house = transform().Find("House"))
        machine = house->gameObject;
    if (engine::Transform* bottom = transform().Find("bottom"))
        goLock = bottom->gameObject;
    points.clear();
    path.clear();
    if (engine::Transform* root = transform().Find("PathRoot"))
        for (engine::Transform* point : root->Children()) {
            points.push_back(point);
            path.push_back(point->Position());
        }
    BindUnlockButton("bottom/UnlockUI");
}

void HenRoostView::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    Info = &dynamic_cast<model::HenRoostInfo&>(info);
    factoryView = &view;
    ShowUnlockState();
    RefreshBtn();
}

void HenRoostView::Unlock()
{
    ShowUnlockState();
    if (animUnlock)
        animUnlock->SetEnabled(true);
}

model::BaseMachineInfo* HenRoostView::MachineInfo() const { return Info; }

}  // namespace scene
