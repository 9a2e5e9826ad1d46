/*
 * Measures where the current factory's machines, buy buttons and upgrade hints lie on the screen
 * and writes them as JSON under "onScreen". Both public entry points run AddOnScreen, which walks
 * the machine views, takes rectangles in screen pixels and leaves the conversion to reference
 * pixels to ReferenceRect. A hidden button yields no rectangle and so no entry, while a hidden
 * machine keeps its entry with a null one. Without a current factory view or a main camera the
 * lists are still written, but empty.
 */
#include "scene/OnScreen.h"

#include "app/StateReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ShapeBounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "model/EggWhiteProductType.h"
#include "model/EggYolkProductType.h"
#include "model/FactoryInfo.h"
#include "scene/BaseMachineView.h"
#include "scene/CarProxy.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/HenRoostView.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace scene {

namespace {

// The key may be an int or an enum, since it is cast to the id. The views must not be null:
// AddOnScreen dereferences each one.
template <class Map>
void AddViews(std::vector<MachineViewEntry>& out, model::MachineType type, const Map& views)
{
    for (const auto& [key, view] : views)
        out.push_back({type, static_cast<int>(key), view});
}

bool IsParkedCar(const engine::Transform& node) { return node.gameObject->GetComponent<CarProxy>() != nullptr; }

// Touching an edge is not enough: a rectangle at x -50 with width 50 ends at 0 and counts as off
// screen.
bool Overlaps(const engine::Rect& r, float width, float height)
{
    return r.x < width && r.x + r.width > 0.0f && r.y < height && r.y + r.height > 0.0f;
}

// A screen rectangle in reference pixels, or null when none of it is on screen.
nlohmann::json ReferenceRect(const std::optional<engine::Rect>& screen)
{
    const float width = static_cast<float>(engine::Platform().screenWidth);
    const float height = static_cast<float>(engine::Platform().screenHeight);
    if (!screen || !Overlaps(*screen, width, height))
        return nullptr;
    // At a scale factor of 2, a left edge at 301 screen pixels becomes 150.5. The rectangle is not
    // clipped, so one that is partly off screen can have a negative corner or reach past the edge.
    const float k = 1.0f / engine::Canvas::ScaleFactor();
    auto round1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    return {round1(screen->x * k), round1(screen->y * k), round1(screen->width * k), round1(screen->height * k)};
}

// The screen rectangle of a shown world-space button, in screen pixels; nothing while it is hidden.
std::optional<engine::Rect> ShownButtonRect(const engine::Button* button)
{
    // ActiveInHierarchy also catches a button whose own flag is on but whose parent is hidden.
    if (!button || !button->gameObject->ActiveInHierarchy())
        return std::nullopt;
    const auto* rect = button->gameObject->GetComponent<engine::RectTransform>();
    if (!rect)
        return std::nullopt;
    return rect->ScreenRect();
}

// The machine's upgrade hint ("UP" over a machine whose next level is affordable), for the kinds that have one.
const engine::Button* UpgradeHintOf(const BaseMachineView& view)
{
    if (const auto* processing = dynamic_cast<const EggProcessingView*>(&view))
        return processing->btnUpgradeTip;
    if (const auto* line = dynamic_cast<const ProductLine*>(&view))
        return line->btnUpgradeTip;
    // Null for the other kinds is fine for the caller, as ShownButtonRect takes null for a button
    // that is not shown.
    return nullptr;
}

// A button's path from the factory's own object, as the state's "texts" and "buttons" name it (the factory's
// parents, a pool among them, are no part of it).
std::string PathFromFactory(const FactoryView& factory, const engine::Button& button)
{
    // Cuts the factory's own path off the front and puts its name back: "Root/Factory_1/A/Btn"
    // becomes "Factory_1/A/Btn". The button must lie below the factory, or the cut falls in the
    // wrong place.
    const std::string factoryPath = app::StateReport::NodePath(factory.transform());
    return factory.gameObject->name + app::StateReport::NodePath(button.transform()).substr(factoryPath.size());
}

nlohmann::json ButtonEntry(const FactoryView& factory, std::string_view type, int id, const engine::Button& button,
                           const engine::Rect& screen)
{
    // A button that is active but outside the screen still gets its entry, with a null rectangle.
    return {{"type", type},
            {"id", id},
            {"path", PathFromFactory(factory, button)},
            {"pressable", button.IsInteractable()},
            {"rect", ReferenceRect(screen)}};
}

}  // namespace

std::vector<MachineViewEntry> MachineViewsOf(const FactoryView& factory)
{
    std::vector<MachineViewEntry> out;
    // The order of these calls is the order of the entries in the state.
    AddViews(out, model::MachineType::HenRoost, factory.henRoostViewDic);
    AddViews(out, model::MachineType::CollectArm, factory.collectArmViewDic);
    AddViews(out, model::MachineType::EggProcessing, factory.eggProcessingViewDic);
    AddViews(out, model::MachineType::EggWhiteProduct, factory.eggWhiteViewDic);
    AddViews(out, model::MachineType::EggYolkProduct, factory.eggYolkViewDic);
    return out;
}

std::optional<engine::Rect> MachineScreenRect(const engine::Camera& camera, const BaseMachineView& view)
{
    // `machine` is the part shown once the machine is bought, so the lock plate beside it is never
    // measured.
    if (!view.machine || !view.machine->ActiveInHierarchy())
        return std::nullopt;
    return engine::ShapeScreenBounds(camera, view.machine->transform, IsParkedCar);
}

std::optional<engine::Rect> BuyButtonScreenRect(const BaseMachineView& view) { return ShownButtonRect(view.btnUnlock); }

namespace {

// The one walk behind both readings, so that the buttons come out the same whether the machines' rectangles
// are wanted or not (working those out walks every shape of every machine: the dear part).
void AddOnScreen(nlohmann::json& state, bool withMachines)
{
    // Exists is asked before Instance, so reading the state without a factory scene gives empty
    // lists.
    const FactoryView* factory = FactoryViewMgr::Exists() ? FactoryViewMgr::Instance().CurFactoryView : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    nlohmann::json machines = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json hints = nlohmann::json::array();
    if (factory && camera) {
        // This hint belongs to the factory and not to a machine view, so the walk below would miss
        // it. The id falls back to 1 while the view has no factory data.
        if (const auto hint = ShownButtonRect(factory->btnUpgradeTip))
            hints.push_back(ButtonEntry(*factory, EGG_COLLECT_HINT, factory->FactoryInfo ? factory->FactoryInfo->FactoryID : 1,
                                        *factory->btnUpgradeTip, *hint));
        for (const MachineViewEntry& entry : MachineViewsOf(*factory)) {
            const std::string type(model::ToString(entry.type));
            if (withMachines)
                machines.push_back({{"type", type}, {"id", entry.id},
                                    {"rect", ReferenceRect(MachineScreenRect(*camera, *entry.view))}});
            // A rectangle comes back only for a button that exists, which is what makes
            // dereferencing `btnUnlock` sound here; the same holds for the hints.
            if (const auto button = BuyButtonScreenRect(*entry.view))
                buttons.push_back(ButtonEntry(*factory, type, entry.id, *entry.view->btnUnlock, *button));
            const engine::Button* upgradeHint = UpgradeHintOf(*entry.view);
            if (const auto hint = ShownButtonRect(upgradeHint))
                hints.push_back(ButtonEntry(*factory, type, entry.id, *upgradeHint, *hint));
        }
    }
    nlohmann::json& onScreen = state["onScreen"];
    // The whole object is replaced, so nothing of an earlier reading stays behind. A reading of
    // the buttons alone has no "machines" key at all, rather than an empty list.
    onScreen = {{"buyButtons", std::move(buttons)}, {"upgradeButtons", std::move(hints)}};
    if (withMachines)
        onScreen["machines"] = std::move(machines);
}

}  // namespace

void AddOnScreenState(nlohmann::json& state) { AddOnScreen(state, true); }

void AddOnScreenButtons(nlohmann::json& state) { AddOnScreen(state, false); }

}  // namespace scene
