/*
 * Brings up the view of the current factory, then turns broadcast messages into calls on factory
 * views. Machine and product messages carry a factory id as their first value, and ViewOf looks
 * the view up by it in factoryViewDic; gold and upgrade messages go to CurFactoryView instead.
 * Payload values are read by position and type, and a missing view or value ends the handler
 * before anything is forwarded. The nested Hooks answer the windows from the same CurFactoryView.
 */
#include "scene/FactoryViewMgr.h"

#include "app/ObjectPool.h"
#include "app/Util.h"
#include "engine/core/Log.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/FactoryView.h"
#include "scene/NodeBindings.h"

#include <any>
#include <string>

namespace scene {

using app::SendType;

FactoryViewMgr::FactoryViewMgr() = default;

// The slot holds the address of the member `hooks`, so it must let go before that member is
// destroyed.
FactoryViewMgr::~FactoryViewMgr() { windows::SceneHookSlot::Uninstall(&hooks); }

void FactoryViewMgr::Init()
{
    // The view is built before the subscriptions start, so the first message can already find it
    // in factoryViewDic.
    InitFactoryView();
    InitMsg();
    windows::SceneHookSlot::Install(&hooks);
}

void FactoryViewMgr::InitFactoryView()
{
    model::FactoryInfo* factory = model::FactoryMgr::Instance().GetCurFactory();
    if (!factory)
        return;
    // CurFactoryView changes only on success: with no current factory or no template it keeps its
    // old value. CreateView alone never makes a view current.
    if (FactoryView* view = CreateView(*factory))
        CurFactoryView = view;
}

FactoryView* FactoryViewMgr::CreateView(model::FactoryInfo& factoryInfo)
{
    FactoryView* view = nullptr;
    if (const auto it = factoryViewDic.find(factoryInfo.FactoryID); it != factoryViewDic.end()) {
        view = it->second;
    } else {
        // Factory id 2 asks the pool for "Factory_2". A failed Get stores nothing in the map, so
        // the next call for that id tries again.
        engine::GameObject* go =
            app::ObjectPool::Instance().Get("Factory", "Factory_" + std::to_string(factoryInfo.FactoryID), false);
        if (!go)
            return nullptr;
        view = app::Util::AddMissingComponent<FactoryView>(go);
        factoryViewDic[factoryInfo.FactoryID] = view;
    }
    view->SetData(factoryInfo);
    // Comes after the component is added and SetData has run, so that lookups made in those steps
    // can be part of the report.
    NodeBindings::Instance().LogMisses(TemplatePath(factoryInfo.FactoryID));
    return view;
}

// The last part of the path must stay the same as the name CreateView asks the pool for: id 2
// gives "Prefab/Factory/Factory_2".
std::string FactoryViewMgr::TemplatePath(int factoryId) { return "Prefab/Factory/Factory_" + std::to_string(factoryId); }

void FactoryViewMgr::InitMsg()
{
    subs.Add<&FactoryViewMgr::OnGoldChange>(SendType::GoldChange, this);
    subs.Add<&FactoryViewMgr::OnUpgradeDataChange>(SendType::UpgradeDataChange, this);
    subs.Add<&FactoryViewMgr::OnUpgradeDataChange>(SendType::LineDataChange, this);
    subs.Add<&FactoryViewMgr::OnMachineUnlock>(SendType::MachineUnlock, this);
    subs.Add<&FactoryViewMgr::OnCreateChicken>(SendType::CreateChicken, this);
    subs.Add<&FactoryViewMgr::OnProcessingEgg>(SendType::ProcessingEgg, this);
    subs.Add<&FactoryViewMgr::OnCatchEgg>(SendType::CatchEgg, this);
    subs.Add<&FactoryViewMgr::OnAddPlate>(SendType::AddPlate, this);
    subs.Add<&FactoryViewMgr::OnAddEggWhite>(SendType::AddEggWhite, this);
    subs.Add<&FactoryViewMgr::OnAddEggYolk>(SendType::AddEggYolk, this);
    subs.Add<&FactoryViewMgr::OnProcessEggWhite>(SendType::ProcessEggWhite, this);
    subs.Add<&FactoryViewMgr::OnProcessEggYolk>(SendType::ProcessEggYolk, this);
    subs.Add<&FactoryViewMgr::OnAddEggWhiteProduct>(SendType::AddEggWhiteProduct, this);
    subs.Add<&FactoryViewMgr::OnAddEggYolkProduct>(SendType::AddEggYolkProduct, this);
}

// Ends the message flow only: the views, CurFactoryView and the installed hooks stay, so windows
// still get answers.
void FactoryViewMgr::ClearMsg() { subs.Clear(); }

// Null has two meanings: a payload without a leading int is logged here, while a factory that has
// no view yet is passed over silently.
FactoryView* FactoryViewMgr::ViewOf(app::Payload objs) const
{
    const int* factoryID = app::PayloadArg<int>(objs, 0);
    if (!factoryID) {
        engine::LogError("FactoryViewMgr: the payload does not start with the factory id");
        return nullptr;
    }
    const auto it = factoryViewDic.find(*factoryID);
    return it == factoryViewDic.end() ? nullptr : it->second;
}

void FactoryViewMgr::OnGoldChange(app::Payload /*objs*/)
{
    if (CurFactoryView)
        CurFactoryView->RefreshUpgradeTip();
}

// Serves UpgradeDataChange (factory id, type, machine id) and LineDataChange (type): only the latter carries
// the attribute as its first value, and only it refreshes the machines' stores.
void FactoryViewMgr::OnUpgradeDataChange(app::Payload objs)
{
    if (!CurFactoryView)
        return;
    CurFactoryView->RefreshUpgradeTip();
    if (const auto* type = app::PayloadArg<model::UpgradeDataType>(objs, 0))
        CurFactoryView->RefreshData(*type);
}

void FactoryViewMgr::OnMachineUnlock(app::Payload objs)
{
    FactoryView* view = ViewOf(objs);
    const auto* machineType = app::PayloadArg<model::MachineType>(objs, 1);
    const int* machineID = app::PayloadArg<int>(objs, 2);
    // Tested before the other values, so a payload without a factory id is reported once, by
    // ViewOf, and not a second time below.
    if (!view)
        return;
    if (!machineType || !machineID) {
        engine::LogError("FactoryViewMgr.OnMachineUnlock: the payload is not [int, MachineType, int]");
        return;
    }
    view->UnlockMachine(*machineType, *machineID);
}

void FactoryViewMgr::OnCreateChicken(app::Payload objs)
{
    FactoryView* view = ViewOf(objs);
    const int* henRoostID = app::PayloadArg<int>(objs, 1);
    if (!view)
        return;
    if (!henRoostID) {
        engine::LogError("FactoryViewMgr.OnCreateChicken: the payload is not [int, int]");
        return;
    }
    view->CreateChicken(*henRoostID);
}

// The payload [2, 3] with &FactoryView::AddPlate calls AddPlate(3) on the view of factory 2.
// `handler` serves only the error text. The pointer is tested and not the number, so a machine id
// of 0 is still forwarded.
void FactoryViewMgr::ForwardMachineMsg(app::Payload objs, const char* handler, void (FactoryView::*forward)(int))
{
    FactoryView* view = ViewOf(objs);
    const int* machineID = app::PayloadArg<int>(objs, 1);
    if (!view)
        return;
    if (!machineID) {
        engine::LogError(std::string("FactoryViewMgr.") + handler + ": the payload is not [int, int]");
        return;
    }
    (view->*forward)(*machineID);
}

void FactoryViewMgr::OnProcessingEgg(app::Payload objs)
{
    ForwardMachineMsg(objs, "OnProcessingEgg", &FactoryView::StartProcessingEgg);
}

void FactoryViewMgr::OnCatchEgg(app::Payload objs) { ForwardMachineMsg(objs, "OnCatchEgg", &FactoryView::StartCatchEgg); }

void FactoryViewMgr::OnAddPlate(app::Payload objs) { ForwardMachineMsg(objs, "OnAddPlate", &FactoryView::AddPlate); }

void FactoryViewMgr::OnAddEggWhite(app::Payload objs) { ForwardMachineMsg(objs, "OnAddEggWhite", &FactoryView::AddEggWhite); }

void FactoryViewMgr::OnAddEggYolk(app::Payload objs) { ForwardMachineMsg(objs, "OnAddEggYolk", &FactoryView::AddEggYolk); }

// `Type` is deduced from the member function passed in, so the white and yolk handlers each read
// their own enum from the payload. The definition can stay in this source file because its uses
// follow below.
template <class Type>
void FactoryViewMgr::ForwardLineMsg(app::Payload objs, const char* handler, void (FactoryView::*forward)(Type))
{
    FactoryView* view = ViewOf(objs);
    const Type* type = app::PayloadArg<Type>(objs, 1);
    if (!view)
        return;
    if (!type) {
        engine::LogError(std::string("FactoryViewMgr.") + handler + ": the payload is not [int, product type]");
        return;
    }
    (view->*forward)(*type);
}

void FactoryViewMgr::OnProcessEggWhite(app::Payload objs)
{
    ForwardLineMsg(objs, "OnProcessEggWhite", &FactoryView::ProcessingWhiteJar);
}

void FactoryViewMgr::OnProcessEggYolk(app::Payload objs)
{
    ForwardLineMsg(objs, "OnProcessEggYolk", &FactoryView::ProcessingYolkJar);
}

void FactoryViewMgr::OnAddEggWhiteProduct(app::Payload objs)
{
    ForwardLineMsg(objs, "OnAddEggWhiteProduct", &FactoryView::AddEggWhiteProduct);
}

void FactoryViewMgr::OnAddEggYolkProduct(app::Payload objs)
{
    ForwardLineMsg(objs, "OnAddEggYolkProduct", &FactoryView::AddEggYolkProduct);
}

// The view is looked up on each call, so a change of CurFactoryView takes effect at once. Zero is
// also what a view returns when no machine can be bought, so the caller cannot tell the two cases
// apart.
engine::Vec3 FactoryViewMgr::Hooks::GetCanUnlockMachinePos()
{
    const FactoryView* view = FactoryViewMgr::Instance().CurFactoryView;
    return view ? view->GetCanUnlockMachinePos() : engine::Vec3::Zero();
}

void FactoryViewMgr::Hooks::PlayEggCollectionUpgradeEffect()
{
    if (FactoryView* view = FactoryViewMgr::Instance().CurFactoryView)
        view->ShowEggCollectionEffect();
}

}  // namespace scene
