/*
 * Starts the main scene for a test and brings its factory into a known state. The constructor
 * leaves the factory's view in `view`, which BuyEverything and Object read, while the chicken
 * methods change the roost timers in the model behind Factory().
 */
#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/io/Template.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "model/HenRoostInfo.h"
#include "scene/FactoryView.h"
#include "scene/BaseMachineView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/OnScreen.h"
#include "scene/SceneComponents.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <limits>
#include <string>
#include <vector>

namespace scene_tests {

SceneTest::SceneTest()
{
    scene::RegisterSceneViewComponents();
    engine::Template::LoadScene("Scenes/Main");
    Step();
    auto& manager = scene::FactoryViewMgr::Instance();
    if (!manager.CurFactoryView)
        manager.Init();
    view = manager.CurFactoryView;
    HoldChickens();
}

void SceneTest::BuyEverything()
{
    tutorial::TutorialMgr::Instance().SetTutorialID(3);
    for (const scene::MachineViewEntry& e : scene::MachineViewsOf(*view))
        e.view->MachineInfo()->Unlock();
    auto& windows = ui::WindowMgr::Instance();
    // Runs after the unlocks, so windows they opened close too, and over a copy, as closing may
    // change the list.
    for (const std::string& name : std::vector<std::string>(windows.OpenList()))
        if (name != "MainWindow")
            windows.CloseWindow(name);
}

void SceneTest::HoldChickens()
{
    // The largest float is an interval no test's timer reaches.
    for (auto& [id, roost] : Factory().HenRoostDic())
        roost.addInterval = std::numeric_limits<float>::max();
}

void SceneTest::ReleaseChickens()
{
    for (auto& [id, roost] : Factory().HenRoostDic()) {
        // Must precede the copy below, or the timer would take the held interval.
        roost.RefreshFrequency();
        roost.addTimer = roost.addInterval;
    }
}

model::FactoryInfo& SceneTest::Factory() const { return *model::FactoryMgr::Instance().GetCurFactory(); }

engine::GameObject* SceneTest::Object(std::string_view path) const
{
    // Null for a missing view or an unmatched path.
    engine::Transform* node = view ? view->transform().Find(path) : nullptr;
    return node ? node->gameObject : nullptr;
}

}  // namespace scene_tests
