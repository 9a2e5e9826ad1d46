#include "SceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/io/Template.h"
#include "model/FactoryMgr.h"
#include "scene/FactoryView.h"
#include "scene/FactoryViewMgr.h"
#include "scene/SceneComponents.h"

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
}

model::FactoryInfo& SceneTest::Factory() const { return *model::FactoryMgr::Instance().GetCurFactory(); }

engine::GameObject* SceneTest::Object(std::string_view path) const
{
    engine::Transform* node = view ? view->transform().Find(path) : nullptr;
    return node ? node->gameObject : nullptr;
}

}  // namespace scene_tests
