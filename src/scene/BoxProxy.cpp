/*
 * Awake gathers the item objects and the animator that the other methods use. AddItem and Bale
 * just fire a trigger if the animator was found; of these methods, RefreshItem alone switches
 * items on or off.
 */
#include "scene/BoxProxy.h"

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "scene/MachineParts.h"
#include "scene/NodeBindings.h"

namespace scene {

void BoxProxy::Awake()
{
    animBox = NodeBindings::Control<engine::Animator>(transform(), "box/carton");
    ListChildren(NodeBindings::Node(transform(), "Item"), itemList);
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
