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
// not shown.
void AddOnScreenState(nlohmann::json& state);

}  // namespace scene
