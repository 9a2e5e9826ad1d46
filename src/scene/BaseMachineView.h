#pragma once

#include "engine/core/Component.h"
#include "engine/motion/Routine.h"

#include <string_view>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}

namespace model {
class BaseMachineInfo;
}

namespace scene {

class FactoryView;

// Base of every machine view of the factory scene. `machine` is the built machine, shown only while the
// machine is unlocked; `goLock` the locked state with its unlock button, shown only while locked. The unlock
// button's rule is shared: enabled, its attention animation on and its "lack" overlay hidden exactly when the
// price can be paid now.
class BaseMachineView : public engine::Component {
public:
    engine::GameObject* machine = nullptr;
    engine::GameObject* goLock = nullptr;
    FactoryView* factoryView = nullptr;

    engine::Button* btnUnlock = nullptr;
    engine::Image* imgLack = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Animator* animBtnUnlock = nullptr;

    virtual void SetData(model::BaseMachineInfo& info, FactoryView& view) = 0;
    virtual void Unlock() = 0;
    virtual model::BaseMachineInfo* MachineInfo() const = 0;
    // Whether the view has its model and the machine is unlocked.
    bool IsBought() const;

    void RefreshBtn();
    void OnBtnUnlockClick();
    void OnBecameVisible() override;

    // Whether a window that hides the scene is open: those a purchase opens (the new product's, an
    // advertisement, the rating prompt) are all modal or system windows.
    static bool SceneCovered();

protected:
    // Plays the rise of a purchase (enables its controller) now, or, when a window opened over the scene
    // with the purchase, as soon as the last such window has closed: the player sees the machine rise.
    void PlayUnlockRise(engine::Animator* rise);
    // Binds the unlock button below `lockUiPath` (the node holding the attention animation and the Canvas).
    void BindUnlockButton(std::string_view lockUiPath);
    // Shows the machine or its lock, and writes the price on the button.
    void ShowUnlockState();

private:
    engine::Routine RiseWhenUncovered(engine::Animator* rise);
    static void StartRise(engine::Animator& rise);
};

// The view of `views` (a map by machine id or type) under `key`, or null where the template had no node for
// it: a renamed or missing machine node is a binding miss (logged once by NodeBindings), and its machine
// simply has no view.
template <class Views, class Key>
typename Views::mapped_type ViewOrNull(const Views& views, Key key)
{
    const auto it = views.find(key);
    return it == views.end() ? nullptr : it->second;
}

// The first view of `views` (a map by machine id or type, in key order) whose machine is bought; null when
// none is. For a chooser whose own first machine has no node in the template.
template <class Views>
typename Views::mapped_type FirstBought(const Views& views)
{
    for (const auto& [key, view] : views)
        if (view->IsBought())
            return view;
    return nullptr;
}

}  // namespace scene
