/*
 * Puts seven window component types into the shared engine registry, one Add call for each. The
 * type argument is all that Add receives here, so a further window class needs its own header
 * include and its own line.
 */
#include "windows/WindowComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "windows/EggCollectionWindow.h"
#include "windows/EggProcessingWindow.h"
#include "windows/EggWhiteProcessingWindow.h"
#include "windows/EggYolkProcessingWindow.h"
#include "windows/FlyRewardWindow.h"
#include "windows/MainWindow.h"
#include "windows/NewProductWindow.h"

namespace windows {

void RegisterWindowComponents()
{
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Add<MainWindow>();
    registry.Add<NewProductWindow>();
    registry.Add<EggCollectionWindow>();
    registry.Add<EggProcessingWindow>();
    registry.Add<EggWhiteProcessingWindow>();
    registry.Add<EggYolkProcessingWindow>();
    registry.Add<FlyRewardWindow>();
}

}  // namespace windows
