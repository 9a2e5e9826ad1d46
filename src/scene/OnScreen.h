#pragma once

#include "engine/ui/UiLayout.h"
#include "model/MachineType.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace scene {

class BaseMachineView;
class FactoryView;

struct MachineViewEntry {
    model::MachineType type;
    int id;
    BaseMachineView* view;
};

// Every machine view of the factory, by kind in the order of MachineType and by id within a kind.
std::vector<MachineViewEntry> MachineViewsOf(const FactoryView& factory);

// The screen pixels a bought, shown machine covers (its parked cars left out); nothing for a machine
// that is locked or hidden.
std::optional<engine::Rect> MachineScreenRect(const engine::Camera& camera, const BaseMachineView& view);
// The screen pixels of a machine's buy button while it shows; nothing otherwise.
std::optional<engine::Rect> BuyButtonScreenRect(const BaseMachineView& view);

// "onScreen" of the headless state: every machine and every shown buy button by kind and id, with its screen
// rectangle in reference pixels (UI units: 750 across a portrait screen), or null while it is off screen or
// not shown; the buttons, and the shown upgrade hints ("upgradeButtons": a machine kind and id, or
// EGG_COLLECT_HINT and the factory's id for the egg collection line), also with their node paths for a script's
// click and whether a press would click them now.
void AddOnScreenState(nlohmann::json& state);
// "onScreen" with its buttons and upgrade hints only, the same entries as above: for a reader that presses
// buttons and never reads where the machines are (the balance lab's bots look once a game second).
void AddOnScreenButtons(nlohmann::json& state);
inline constexpr const char* EGG_COLLECT_HINT = "EggCollect";

}  // namespace scene
