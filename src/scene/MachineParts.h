#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene/Animator.h"

#include <string_view>
#include <vector>

// Small helpers every machine view of the factory scene uses on the parts it has bound.
namespace scene {

// A bound node's world position; the origin for a node the template does not have.
inline engine::Vec3 PositionOf(const engine::Transform* node) { return node ? node->Position() : engine::Vec3::Zero(); }

// Shows the first `number` objects of `list` and hides the rest (counts of eggs, jars and cartons).
inline void ShowFirst(const std::vector<engine::GameObject*>& list, int number)
{
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetActive(static_cast<int>(i) < number);
}

inline void Fire(engine::Animator* anim, std::string_view trigger)
{
    if (anim)
        anim->SetTrigger(trigger);
}

// Appends the places of a carton or box: the children of its "Item" node.
inline void AppendItems(engine::Transform* holder, std::vector<engine::GameObject*>& list)
{
    if (engine::Transform* items = holder ? holder->Find("Item") : nullptr)
        for (engine::Transform* item : items->Children())
            list.push_back(item->gameObject);
}

// `list` becomes the children of `holder`.
inline void ListChildren(engine::Transform* holder, std::vector<engine::GameObject*>& list)
{
    list.clear();
    if (holder)
        for (engine::Transform* child : holder->Children())
            list.push_back(child->gameObject);
}

}  // namespace scene
