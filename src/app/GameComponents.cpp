/*
 * Adds the game's component types to the engine's registry in one function, which must run before
 * anything looks these types up there.
 */
#include "app/GameComponents.h"

#include "app/CoDelegator.h"
#include "app/CrashCallBack.h"
#include "app/Launch.h"
#include "engine/io/ComponentRegistry.h"
#include "extras/SoundMgr.h"
#include "tutorial/TutorialProxy.h"

namespace app {

void RegisterGameComponents()
{
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Add<Launch>();
    registry.Add<CoDelegator>();
    registry.Add<CrashCallBack>();
    registry.Add<extras::SoundMgr>();
    registry.Add<tutorial::TutorialProxy>();
}

}  // namespace app
