/*
 * Keeps one UI root in a file-level slot and puts windows under its four layer panels. Awake
 * claims the slot and looks the panels up by name; Instance hands the root out only while the
 * stored id resolves to its object in the current world. SortWindow then relies on Panel to turn a
 * window type into a parent.
 */
#include "ui/UIRootTwoD.h"

#include "app/Singleton.h"
#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace ui {

namespace {

struct RootSlot {
    UIRootTwoD* root = nullptr;
    engine::ObjectId object;
    bool registered = false;
};

RootSlot slot;

bool Alive()
{
    return slot.root && engine::World::CurrentOrNull() &&
           engine::World::Current().Resolve(slot.object) == slot.root->gameObject;
}

}  // namespace

UIRootTwoD* UIRootTwoD::Instance() { return Alive() ? slot.root : nullptr; }

void UIRootTwoD::Awake()
{
    if (Alive()) {
        // The component goes with its object, so no member may be touched after this line.
        GetWorld().DestroyImmediate(gameObject);
        engine::LogInfo(" UIRoot2D Already Awaked !!! ");
        return;
    }
    if (!slot.registered) {
        slot.registered = true;
        // The reset clears the registered flag too, so a root waking after it adds the callback
        // again.
        app::SingletonRegistry::Add([] { slot = {}; });
    }
    slot.root = this;
    slot.object = gameObject->Id();
    normalCanvas = app::Util::GetChildControl<engine::Canvas>(gameObject, "NormalPanel");
    modalCanvas = app::Util::GetChildControl<engine::Canvas>(gameObject, "ModalPanel");
    tipCanvas = app::Util::GetChildControl<engine::Canvas>(gameObject, "TipsPanel");
    systemCanvas = app::Util::GetChildControl<engine::Canvas>(gameObject, "SystemPanel");
    gameObject->dontDestroyOnLoad = true;
}

engine::Transform* UIRootTwoD::Panel(WindowType winType) const
{
    engine::Canvas* canvas = nullptr;
    switch (winType) {
    case WindowType::Normal: canvas = normalCanvas; break;
    case WindowType::Modal: canvas = modalCanvas; break;
    case WindowType::Tips: canvas = tipCanvas; break;
    case WindowType::System: canvas = systemCanvas; break;
    }
    // Null for a type outside the four.
    return canvas ? &canvas->transform() : nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform& window, WindowType winType)
{
    if (engine::Transform* panel = Panel(winType))
        window.SetParent(panel, false);
}

}  // namespace ui
