#pragma once

#include "app/HookSlot.h"
#include "engine/core/Math.h"

namespace windows {

// What the windows ask of the factory scene: the screen position of the machine the player can unlock now
// (for the main window's edge marker) and the egg collection upgrade effect (after the egg collection
// window closes). The scene sits beside the windows, not below them, so it installs an implementation at
// start-up; until it does, no machine is reported (the zero vector, which hides the marker) and no effect
// plays.
class SceneHooks {
public:
    SceneHooks() = default;
    SceneHooks(const SceneHooks&) = delete;
    SceneHooks& operator=(const SceneHooks&) = delete;
    virtual ~SceneHooks() = default;

    // Screen pixels (origin bottom left, z the depth in front of the camera); zero when none qualifies.
    virtual engine::Vec3 GetCanUnlockMachinePos() { return engine::Vec3::Zero(); }
    virtual void PlayEggCollectionUpgradeEffect() {}
};

using SceneHookSlot = app::HookSlot<SceneHooks>;

// The installed hooks, or the do-nothing defaults when none is installed.
inline SceneHooks& Scene() { return SceneHookSlot::Current(); }

}  // namespace windows
