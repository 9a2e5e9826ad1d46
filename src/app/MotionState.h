#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// The headless state's view of what moves without changing the game: "animators" lists every active,
// enabled animator (node path, state, normalized time) and "particles" the effects playing and their
// particles alive.
void AddMotionState(nlohmann::json& state);

}  // namespace app
