#include "scene/BoxProxy.h"

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"

namespace scene {

void BoxProxy::Awake()
{
    animBox = app::Util::GetChildControl<engine::Animator>(gameObject, "box/carton");
    itemList.clear();
    if (engine::Transform* items = transform().Find("Item"))
        for (engine::Transform* child : items->Children())
            itemList.push_back(child->gameObject);
}

void BoxProxy::RefreshItem(int number)
{
    for (size_t i = 0; i < itemList.size(); ++i)
        itemList[i]->SetActive(static_cast<int>(i) < number);
}

void BoxProxy::AddItem()
{
    if (animBox)
        animBox->SetTrigger("Collect");
}

void BoxProxy::Bale()
{
    if (animBox)
        animBox->SetTrigger("Close");
}

}  // namespace scene
