/*
 * Keeps a button's click actions and decides when they run. A click passes while the button is
 * interactable: it calls the one hook shared by all buttons, then a copy of the action list. Bound
 * actions carry a target and a method address, which is how a later removal finds them.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFields.h"

namespace engine {

// Both identity pointers stay null here, so removing a bound action with a real target leaves this
// one in place.
void ClickEvent::AddListener(Action action) { listeners.push_back({std::move(action), nullptr, nullptr}); }

void ClickEvent::RemoveBound(const void* target, const void* method)
{
    std::erase_if(listeners, [&](const Listener& l) { return l.target == target && l.method == method; });
}

void ClickEvent::Invoke() const
{
    // A copy: an action may add or remove actions, close the window that holds the button, or both.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot)
        if (l.action)
            l.action();
}

bool Button::IsInteractable() const
{
    if (!interactable || !IsActiveAndEnabled())
        return false;
    // Starts at the button's own object, so a CanvasGroup beside the button counts too; disabled
    // groups are passed over.
    for (const Transform* t = &transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject->Components())
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (group->IsActiveAndEnabled() && !group->interactable)
                    return false;
    return true;
}

namespace {

void (*clickHook)() = nullptr;

}  // namespace

void Button::SetClickHook(void (*hook)()) { clickHook = hook; }

void Button::Click()
{
    if (!IsInteractable())
        return;
    if (clickHook)
        clickHook();
    onClick.Invoke();
}

void Button::LoadFields(const nlohmann::json& fields) { ReadBool(fields, "interactable", interactable); }

}  // namespace engine
