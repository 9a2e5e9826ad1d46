#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// The click actions of a button, run in the order they were added. An action bound to a member function
// has an identity (its object and method), so RemoveListener with a freshly bound one removes the earlier
// registration. Actions added or removed while the actions run take effect from the next click.
class ClickEvent {
public:
    using Action = std::function<void()>;

    void AddListener(Action action);   // removed only by RemoveAllListeners
    template <auto Method, class T>
    void AddListener(T* target)
    {
        listeners.push_back({[target] { (target->*Method)(); }, target, &MethodTag<Method>::tag});
    }
    template <auto Method, class T>
    void RemoveListener(T* target)
    {
        RemoveBound(target, &MethodTag<Method>::tag);
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }
    void Invoke() const;

private:
    template <auto Method>
    struct MethodTag {
        static constexpr char tag = 0;   // one address per member function: the method's identity
    };
    struct Listener {
        Action action;
        const void* target = nullptr;
        const void* method = nullptr;
    };
    void RemoveBound(const void* target, const void* method);

    std::vector<Listener> listeners;
};

// A UI button. The event system clicks it when a press and the following release both land on it (on its
// graphic or a child graphic that catches presses) while it is interactable.
// Template fields: {"type": "Button", "interactable": true}.
class Button : public Component {
public:
    ClickEvent onClick;
    bool interactable = true;

    // Its flag, its object active, the component enabled and no CanvasGroup above it turned non-interactable.
    bool IsInteractable() const;
    // Runs the click actions when the button is interactable; does nothing otherwise.
    void Click();
    // Called before the actions of every click that runs them (the game's click sound); null for none.
    static void SetClickHook(void (*hook)());

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
