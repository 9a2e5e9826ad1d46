#pragma once

#include <nlohmann/json_fwd.hpp>

namespace windows {

// The windows' part of the headless state: "windows" (the open windows in opening order), "texts" (every
// active text label of the open windows by node path from the window's object; a segment is the node's name,
// or "#N" when a sibling shares it) and "tutorial" (the current step).
void AddWindowState(nlohmann::json& state);

}  // namespace windows
