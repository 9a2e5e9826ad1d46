#include "windows/SceneHooks.h"

#include "app/Singleton.h"

namespace windows {

namespace {

// Held in a singleton so a reset of the singletons forgets the installation.
class SceneHookSlot : public app::Singleton<SceneHookSlot> {
public:
    SceneHooks* installed = nullptr;
    SceneHooks defaults;
};

}  // namespace

SceneHooks& Scene()
{
    SceneHookSlot& slot = SceneHookSlot::Instance();
    return slot.installed ? *slot.installed : slot.defaults;
}

void SetSceneHooks(SceneHooks* hooks) { SceneHookSlot::Instance().installed = hooks; }

}  // namespace windows
