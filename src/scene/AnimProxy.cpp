/*
 * Fires an animator trigger whenever the object is enabled; Awake must have found the animator
 * first, otherwise nothing fires.
 */
#include "scene/AnimProxy.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"

#include <nlohmann/json.hpp>

namespace scene {

void AnimProxy::Awake() { anim = gameObject->GetComponent<engine::Animator>(); }

void AnimProxy::OnEnable()
{
    if (anim && !actName.empty())
        anim->SetTrigger(actName);
}

void AnimProxy::LoadFields(const nlohmann::json& fields)
{
    // A missing or non-string field keeps the current actName.
    if (const auto it = fields.find("actName"); it != fields.end() && it->is_string())
        actName = it->get<std::string>();
}

}  // namespace scene
