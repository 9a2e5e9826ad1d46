#include "scene/CameraHooks.h"

#include "app/Singleton.h"

namespace scene {

namespace {

// Held in a singleton so a reset of the singletons forgets the installation.
class CameraHookSlot : public app::Singleton<CameraHookSlot> {
public:
    CameraHooks* installed = nullptr;
    CameraHooks defaults;
};

}  // namespace

CameraHooks& SceneCamera()
{
    CameraHookSlot& slot = CameraHookSlot::Instance();
    return slot.installed ? *slot.installed : slot.defaults;
}

void SetCameraHooks(CameraHooks* hooks) { CameraHookSlot::Instance().installed = hooks; }

}  // namespace scene
