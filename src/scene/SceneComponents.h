#pragma once

#include <nlohmann/json_fwd.hpp>

namespace scene {

// Registers the factory scene's components for templates. Calling it again does no harm.
void RegisterSceneViewComponents();

// The scene's part of the headless state: "scene" ({"chickensOnLine", "itemsInFlight", "pooled"}) and the
// active world-space texts of the factory under "texts", keyed by node path from the factory's object.
void AddSceneState(nlohmann::json& state);

}  // namespace scene
