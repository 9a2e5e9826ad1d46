#pragma once

#include "app/HookSlot.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace scene {

// What the factory view asks of the camera controller: the pan area for the halls that are open, the follow of
// the first egg during the first tutorial step, and a glide to a machine just bought. The camera controller
// sits above the scene, so it installs an implementation when it starts; until it does, the area is left alone
// and nothing is followed.
class CameraHooks {
public:
    CameraHooks() = default;
    CameraHooks(const CameraHooks&) = delete;
    CameraHooks& operator=(const CameraHooks&) = delete;
    virtual ~CameraHooks() = default;

    // 1: only the egg line, 2: the processing hall is open, 3: the egg white product hall is open too.
    virtual void RefreshArea(int /*unlockIndex*/) {}
    virtual void FollowTarget(engine::Transform& /*target*/, engine::Vec3 /*startPos*/) {}
    virtual void EndFollow() {}
    virtual bool IsFollow() const { return false; }
    // Glides the camera, as far as the pan area lets it, to where `world` is in the middle of the screen: a
    // machine just bought comes into the middle, to be seen rising.
    virtual void GlideToCentre(engine::Vec3 /*world*/) {}
};

using CameraHookSlot = app::HookSlot<CameraHooks>;

// The installed hooks, or the do-nothing defaults.
inline CameraHooks& SceneCamera() { return CameraHookSlot::Current(); }

}  // namespace scene
