#pragma once

namespace game {

// Registers every component type a template may name. Main and the test fixture call it once; calling it
// again does no harm.
void RegisterGameComponents();

}  // namespace game
