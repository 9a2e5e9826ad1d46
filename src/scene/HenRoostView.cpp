/*
 * Binds a hen roost's nodes, keeps its yard filled with strolling chickens once it is unlocked,
 * and sends pooled chickens out along its path. Awake collects the path, and SetData stores the
 * model info and the factory view that CreateChicken needs. SetData and Unlock both fill the yard,
 * which never doubles the flock because filling stops at `walkNumber`.
 */
#include "scene/HenRoostView.h"

#include "app/ObjectPool.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Animator.h"
#include "model/HenRoostInfo.h"
#include "scene/Chicken.h"
#include "scene/FactoryView.h"
#include "scene/WalkChickenProxy.h"
#include "scene/NodeBindings.h"

#include <string>

namespace scene {

void HenRoostView::Awake()
{
    animUnlock = gameObject->GetComponent<engine::Animator>();
    machine = NodeBindings::Object(transform(), "House");
    goLock = NodeBindings::Object(transform(), "bottom");
    points.clear();
    path.clear();
    if (engine::Transform* root = NodeBindings::Node(transform(), "PathRoot"))
        for (engine::Transform* point : root->Children()) {
            points.push_back(point);
            // World positions are copied here, so `path` does not follow a roost that is moved
            // later.
            path.push_back(point->Position());
        }
    BindUnlockButton("bottom/UnlockUI");
}

void HenRoostView::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    // Info of another machine kind throws std::bad_cast here.
    Info = &dynamic_cast<model::HenRoostInfo&>(info);
    factoryView = &view;
    ShowUnlockState();
    RefreshBtn();
    if (Info->IsUnlock())
        CreateWalkChicken();
}

void HenRoostView::Unlock()
{
    ShowUnlockState();
    if (Info && Info->IsUnlock())
        CreateWalkChicken();
    PlayUnlockRise(animUnlock);
}

model::BaseMachineInfo* HenRoostView::MachineInfo() const { return Info; }

void HenRoostView::CreateWalkChicken()
{
    if (!machine)
        return;
    while (static_cast<int>(walkChickenProxies.size()) < walkNumber) {
        // The look follows from the count: with two walkers present the next is "PRChicken_03".
        const int look = static_cast<int>(walkChickenProxies.size()) + 1;
        engine::GameObject* go = app::ObjectPool::Instance().Get(
            CHICKEN_FOLDER, CHICKEN_TEMPLATE + std::to_string(look), &machine->transform, false);
        // Returning also ends the loop; the count would not grow, so it would ask for the same
        // template forever.
        if (!go)
            return;
        WalkChickenProxy* walker = app::Util::AddMissingComponent<WalkChickenProxy>(go);
        go->transform.SetLocalPosition(GetRandomWalkPos());
        walker->SetHenRoost(*this);
        walkChickenProxies.push_back(walker);
    }
}

engine::Vec3 HenRoostView::GetRandomWalkPos() const
{
    const float x = engine::Random::Range(-0.85f, 0.85f);
    const float z = engine::Random::Range(-1.6f, -0.3f);
    return {x, -0.73f, z};
}

void HenRoostView::CreateChicken()
{
    // The first point is where a chicken enters, so a roost without a path lets none out.
    if (!factoryView || points.empty())
        return;
    const int look = engine::Random::Range(1, 4);
    engine::GameObject* go = app::ObjectPool::Instance().Get(CHICKEN_FOLDER, CHICKEN_TEMPLATE + std::to_string(look),
                                                             &factoryView->transform(), false);
    if (!go)
        return;
    Chicken* chicken = app::Util::AddMissingComponent<Chicken>(go);
    go->transform.SetLocalScale(engine::Vec3::One());
    chicken->EnterFactory(*points.front(), path, *factoryView);
}

}  // namespace scene
