/*
 * Makes the scene's components known to the registry by type, and writes the scene's counts and
 * label texts into a state report. The pool's free counts are written whether or not there is a
 * factory view; the counts taken from the view read 0 without one.
 */
#include "scene/SceneComponents.h"

#include "app/ObjectPool.h"
#include "app/StateReport.h"
#include "engine/core/GameObject.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "scene/AnimProxy.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/Chicken.h"
#include "scene/ClickEventProxy.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FxEarnProxy.h"
#include "scene/HenRoostView.h"
#include "scene/ProductView.h"
#include "scene/WalkChickenProxy.h"

#include <nlohmann/json.hpp>

#include <string>

namespace scene {

void RegisterSceneViewComponents()
{
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Add<FactoryView>();
    registry.Add<HenRoostView>();
    registry.Add<CollectArmView>();
    registry.Add<EggProcessingView>();
    registry.Add<EggWhiteProductView>();
    registry.Add<EggYolkProductView>();
    registry.Add<ProductView>();
    registry.Add<BoxProxy>();
    registry.Add<CarProxy>();
    registry.Add<FxEarnProxy>();
    registry.Add<AnimProxy>();
    registry.Add<ClickEventProxy>();
    registry.Add<Chicken>();
    registry.Add<WalkChickenProxy>();
}

void AddSceneState(nlohmann::json& state)
{
    nlohmann::json pooled = nlohmann::json::object();
    for (const auto& [key, count] : app::ObjectPool::Instance().FreeCounts())
        pooled[key] = count;
    // Instance is asked only once Exists has confirmed the manager. The current view can still be
    // null then, and both cases are handled alike below.
    const FactoryView* view = FactoryViewMgr::Exists() ? FactoryViewMgr::Instance().CurFactoryView : nullptr;
    state["scene"] = {
        {"chickensOnLine", view ? view->chickens.size() : 0},
        {"itemsInFlight", view ? view->productViews.size() : 0},
        {"pooled", std::move(pooled)},
    };
    // Without a view "texts" stays exactly as the caller passed it, and is not created if absent.
    if (!view)
        return;
    nlohmann::json& texts = state["texts"];
    // Texts already gathered under this key are kept. An absent key has just been created as null
    // by operator[], so it becomes an object here.
    if (!texts.is_object())
        texts = nlohmann::json::object();
    app::StateReport::AddLabelTexts(view->transform(), texts);
}

}  // namespace scene
