#include "scene/FactoryView.h"

#include "app/ObjectPool.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "model/FactoryInfo.h"
#include "model/EggProcessingInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BoxProxy.h"
#include "scene/CameraHooks.h"
#include "scene/CarProxy.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/FxEarnProxy.h"
#include "scene/HenRoostView.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialProxy.h"
#include "ui/WindowMgr.h"
#include "windows/EggCollectionWindow.h"
#include "engine/scene/ParticleEffect.h"

#include <algorithm>
#include <string>

namespace scene {

namespace {

using model::EggWhiteProductType;
using model::EggYolkProductType;

template <class View>
View* BindView(engine::Transform* parent, const std::string& childName)
{
    engine::Transform* child = parent ? parent->Find(childName) : nullptr;
    return child ? app::Util::AddMissingComponent<View>(child->gameObject) : nullptr;
}

engine::Vec3 PositionOf(const engine::Transform* node) { return node ? node->Position() : engine::Vec3::Zero(); }

// Puts `item` on `node`'s world pose, and lets `node` (the machine's own copy of the item) grow back in place.
void StartFrom(ProductView& item, engine::Transform* node)
{
    if (!node)
        return;
    node->SetLocalScale(engine::Vec3::Zero());
    engine::Tweens::Scale(*node, 1.0f, 0.3f);
    item.transform().SetPosition(node->Position());
    item.transform().SetEulerAngles(node->EulerAngles());
}

// A random spread along x, so the texts of jars credited one after another do not cover each other.
engine::Vec3 EarnSpread() { return engine::Vec3{engine::Random::Range(-0.5f, 0.5f), 0.0f, 0.0f}; }

// Shown exactly when there is no next machine of the kind to buy or `key` is at most the next one's.
template <class Key>
bool ShownBeside(const model::BaseMachineInfo* next, Key key)
{
    return !next || next->ID >= static_cast<int>(key);
}

}  // namespace

engine::Transform* FactoryView::Node(std::string_view path) const { return transform().Find(path); }

engine::GameObject* FactoryView::NodeObject(std::string_view path) const
{
    engine::Transform* node = Node(path);
    return node ? node->gameObject : nullptr;
}

void FactoryView::Awake()
{
    BindMachineViews();
    BindNodes();
    if (btnUpgradeTip)
        btnUpgradeTip->onClick.AddListener<&FactoryView::OnBtnUpgradeTipClick>(this);
}

void FactoryView::BindMachineViews()
{
    engine::Transform* roosts = Node("EggCollect/HenRoost");
    for (int i = 1; i <= henRoostNumber; ++i)
        if (HenRoostView* view = BindView<HenRoostView>(roosts, "Henroost_" + std::to_string(i)))
            henRoostViewDic[i] = view;
    engine::Transform* arms = Node("EggCollect/Arms");
    engine::Transform* tubeHead = Node("EggCollect/Tube_head");
    for (int i = 1; i <= collectArmNumber; ++i)
        if (CollectArmView* view = BindView<CollectArmView>(arms, "Arm_" + std::to_string(i))) {
            view->tube = tubeHead ? tubeHead->Find("EggPlace_" + std::to_string(i)) : nullptr;
            collectArmViewDic[i] = view;
        }
    engine::Transform* processing = Node("EggProcessing");
    for (int i = 1; i <= eggProcessingNumber; ++i)
        if (EggProcessingView* view = BindView<EggProcessingView>(processing, "EggProgress" + std::to_string(i)))
            eggProcessingViewDic[i] = view;
    engine::Transform* whites = Node("EggWhiteProcessing/EggWhiteProducts");
    for (const EggWhiteProductType type : model::ALL_EGG_WHITE_PRODUCT_TYPES)
        if (EggWhiteProductView* view = BindView<EggWhiteProductView>(whites, std::string(model::ToString(type))))
            eggWhiteViewDic[type] = view;
    engine::Transform* yolks = Node("EggYolkProcessing/EggYolkProducts");
    for (const EggYolkProductType type : model::ALL_EGG_YOLK_PRODUCT_TYPES)
        if (EggYolkProductView* view = BindView<EggYolkProductView>(yolks, std::string(model::ToString(type))))
            eggYolkViewDic[type] = view;
}

void FactoryView::BindNodes()
{
    goEggProcessingConnect = NodeObject("EggProcessing/Machine1");
    goUpgradeTip = NodeObject("EggCollect/UpUI");
    btnUpgradeTip = app::Util::GetChildControl<engine::Button>(gameObject, "EggCollect/UpUI/Canvas/BtnUp");
    goEggWhiteDoor = NodeObject("EggWhiteProcessing/TubeAndDoor");
    goEggYolkDoor = NodeObject("EggYolkProcessing/TubeAndDoor");
    goLineWhite = NodeObject("EggWhiteProcessing/EggWhiteProducts/ProteinPowder/Machine/Line1");
    goLineYolk = NodeObject("EggYolkProcessing/EggYolkProducts/Mayonnaise/Machine/Line1");
    chickEnterPoint = Node("EggCollect/EnterPoint");
    tubeEndPoint = Node("EggCollect/EggTubeEnd");
    outPoint = Node("EggCollect/OutPoint");
    eggProcessingEnterPoint = Node("EggProcessing/EnterPoint");
    whiteTubePoint = Node("EggWhiteProcessing/TubePoint");
    yolkTubePoint = Node("EggYolkProcessing/TubePoint");
    whiteTubeEndPoint = Node("EggWhiteProcessing/EnterPoint");
    yolkTubeEndPoint = Node("EggYolkProcessing/EnterPoint");
    whiteProductMidPoint = Node("EggWhiteProcessing/MidPoint");
    yolkProductMidPoint = Node("EggYolkProcessing/MidPoint");
    eggBox = app::Util::GetChildControl<BoxProxy>(gameObject, "EggCollect/Box_Eggs");
    eggCollectCar = app::Util::AddMissingComponent<CarProxy>(NodeObject("Car"));
    eggWhiteProductCar = app::Util::AddMissingComponent<CarProxy>(NodeObject("EggWhiteProcessing/Car"));
    eggYolkProductCar = app::Util::AddMissingComponent<CarProxy>(NodeObject("EggYolkProcessing/Car"));
    trTutorial = Node("Tutorial");
    tutorialProxy = app::Util::GetChildControl<tutorial::TutorialProxy>(gameObject, "Tutorial/ClickUI");
    psEggCollectionUpgrade = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "EggCollect/Tube_head/FX_up");
}

void FactoryView::SetData(model::FactoryInfo& factoryInfo)
{
    FactoryInfo = &factoryInfo;
    for (auto& [id, info] : factoryInfo.HenRoostDic())
        henRoostViewDic.at(id)->SetData(info, *this);
    for (auto& [id, info] : factoryInfo.CollectArmDic())
        collectArmViewDic.at(id)->SetData(info, *this);
    for (auto& [id, info] : factoryInfo.EggProcessingDic())
        eggProcessingViewDic.at(id)->SetData(info, *this);
    for (auto& [type, info] : factoryInfo.EggWhiteDic())
        eggWhiteViewDic.at(info.ProductType)->SetData(info, *this);
    for (auto& [type, info] : factoryInfo.EggYolkDic())
        eggYolkViewDic.at(info.ProductType)->SetData(info, *this);
    RefreshConnect();
    RefreshUpgradeTip();
    RefreshTutorial();
}

void FactoryView::UnlockMachine(model::MachineType machineType, int machineID)
{
    BaseMachineView* view = nullptr;
    switch (machineType) {
    case model::MachineType::HenRoost: view = henRoostViewDic.at(machineID); break;
    case model::MachineType::CollectArm: view = collectArmViewDic.at(machineID); break;
    case model::MachineType::EggProcessing: view = eggProcessingViewDic.at(machineID); break;
    case model::MachineType::EggWhiteProduct: view = eggWhiteViewDic.at(static_cast<EggWhiteProductType>(machineID)); break;
    case model::MachineType::EggYolkProduct: view = eggYolkViewDic.at(static_cast<EggYolkProductType>(machineID)); break;
    }
    if (view)
        view->Unlock();
    RefreshConnect();
}

void FactoryView::RefreshConnect()
{
    if (!FactoryInfo)
        return;
    model::FactoryInfo& info = *FactoryInfo;
    const bool processingOpen = info.EggProcessingDic().at(1).IsUnlock();
    const bool whiteOpen = info.EggWhiteDic().at(EggWhiteProductType::ProteinPowder).IsUnlock();
    const bool yolkOpen = info.EggYolkDic().at(EggYolkProductType::Mayonnaise).IsUnlock();
    if (goEggProcessingConnect)
        goEggProcessingConnect->SetActive(processingOpen);
    if (eggBox)
        eggBox->gameObject->SetActive(!processingOpen);
    if (eggCollectCar)
        eggCollectCar->gameObject->SetActive(!processingOpen);
    if (goEggWhiteDoor)
        goEggWhiteDoor->SetActive(whiteOpen);
    if (goEggYolkDoor)
        goEggYolkDoor->SetActive(yolkOpen);
    if (goLineWhite)
        goLineWhite->SetActive(!info.EggWhiteDic().at(EggWhiteProductType::Mask).IsUnlock());
    if (goLineYolk)
        goLineYolk->SetActive(!info.EggYolkDic().at(EggYolkProductType::EggTart).IsUnlock());
    if (eggWhiteProductCar)
        eggWhiteProductCar->gameObject->SetActive(whiteOpen);
    if (eggYolkProductCar)
        eggYolkProductCar->gameObject->SetActive(yolkOpen);

    RefreshMachineVisibility();

    RefreshEgg();
    if (eggCollectCar)
        eggCollectCar->RefreshBox(carCollectBoxCount);
    if (eggWhiteProductCar)
        eggWhiteProductCar->RefreshBox(carWhiteBoxCount);
    if (eggYolkProductCar)
        eggYolkProductCar->RefreshBox(carYolkBoxCount);

    const bool connectActive = goEggProcessingConnect && goEggProcessingConnect->ActiveSelf();
    const bool whiteDoorActive = goEggWhiteDoor && goEggWhiteDoor->ActiveSelf();
    SceneCamera().RefreshArea(!connectActive ? 1 : (!whiteDoorActive ? 2 : 3));
}

void FactoryView::RefreshMachineVisibility()
{
    model::FactoryInfo& info = *FactoryInfo;
    const bool processingOpen = info.EggProcessingDic().at(1).IsUnlock();
    const bool whiteOpen = info.EggWhiteDic().at(EggWhiteProductType::ProteinPowder).IsUnlock();
    const bool yolkOpen = info.EggYolkDic().at(EggYolkProductType::Mayonnaise).IsUnlock();
    const bool proteinBarOpen = info.EggWhiteDic().at(EggWhiteProductType::ProteinBar).IsUnlock();

    const model::BaseMachineInfo* nextRoost = info.GetLastHenRoost(false);
    for (auto& [key, view] : henRoostViewDic)
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextRoost, key));
    const model::BaseMachineInfo* nextArm = info.GetLastCollectArm(false);
    for (auto& [key, view] : collectArmViewDic)
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextArm, key));
    const model::BaseMachineInfo* nextProcessing = info.GetLastEggProcessing(false);
    for (auto& [key, view] : eggProcessingViewDic) {
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextProcessing, key));
        view->SetOutput(whiteOpen, yolkOpen);
    }
    const model::BaseMachineInfo* nextWhite = info.GetLastEggWhiteProduct(false);
    for (auto& [key, view] : eggWhiteViewDic)
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextWhite, key) && processingOpen);
    const model::BaseMachineInfo* nextYolk = info.GetLastEggYolkProduct(false);
    for (auto& [key, view] : eggYolkViewDic)
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextYolk, key) && processingOpen && proteinBarOpen);
}

void FactoryView::RefreshUpgradeTip()
{
    if (!FactoryInfo)
        return;
    if (goUpgradeTip)
        goUpgradeTip->SetActive(FactoryInfo->CanUpgrade());
    for (auto& [key, view] : henRoostViewDic)
        view->RefreshBtn();
    for (auto& [key, view] : collectArmViewDic)
        view->RefreshBtn();
    for (auto& [key, view] : eggProcessingViewDic) {
        view->RefreshUpgradeTip();
        view->RefreshBtn();
    }
    for (auto& [key, view] : eggWhiteViewDic) {
        view->RefreshUpgradeTip();
        view->RefreshBtn();
    }
    for (auto& [key, view] : eggYolkViewDic) {
        view->RefreshUpgradeTip();
        view->RefreshBtn();
    }
}

void FactoryView::RefreshData(model::UpgradeDataType type)
{
    switch (type) {
    case model::UpgradeDataType::ProcessingStorageLimit:
        for (auto& [key, view] : eggProcessingViewDic)
            view->RefreshExEgg();
        break;
    case model::UpgradeDataType::EggWhiteStorageLimit:
        for (auto& [key, view] : eggWhiteViewDic)
            view->RefreshExJar();
        break;
    case model::UpgradeDataType::EggYolkStorageLimit:
        for (auto& [key, view] : eggYolkViewDic)
            view->RefreshExJar();
        break;
    default:
        break;
    }
}

void FactoryView::RefreshTutorial()
{
    if (!trTutorial)
        return;
    trTutorial->gameObject->SetActive(false);
    for (auto& [key, view] : eggProcessingViewDic) {
        if (!view->Info || view->Info->exEggNumber <= 0 || !view->animEx)
            continue;
        trTutorial->SetPosition(view->animEx->transform().Position() + engine::Vec3{-0.25f, 1.65f, 0.0f});
        trTutorial->gameObject->SetActive(true);
        if (tutorialProxy)
            tutorialProxy->Refresh();
        return;
    }
}

void FactoryView::RefreshEgg()
{
    if (eggBox)
        eggBox->RefreshItem(eggCount);
}

void FactoryView::CreateChicken(int henRoostId)
{
    if (const auto it = henRoostViewDic.find(henRoostId); it != henRoostViewDic.end())
        it->second->CreateChicken();
}

void FactoryView::AddChicken(Chicken* chicken) { chickens.push_back(chicken); }

void FactoryView::RemoveChicken(Chicken* chicken) { std::erase(chickens, chicken); }

CollectArmView* FactoryView::GetArmViewByID(int id) const
{
    const auto it = collectArmViewDic.find(id);
    return it == collectArmViewDic.end() ? nullptr : it->second;
}

ProductView* FactoryView::GetProductView(std::string_view name)
{
    engine::GameObject* go = app::ObjectPool::Instance().Get("Product", name, &transform(), false);
    if (!go)
        return nullptr;
    ProductView* product = app::Util::AddMissingComponent<ProductView>(go);
    productViews.push_back(product);
    return product;
}

void FactoryView::RecycleProductView(ProductView* product)
{
    if (!product)
        return;
    std::erase(productViews, product);
    app::ObjectPool::Instance().Recycle(product->gameObject, false);
}

void FactoryView::AddEgg(int /*armID*/, engine::Vec3 pos)
{
    ProductView* egg = GetProductView("Egg");
    if (!egg || !tubeEndPoint || !outPoint)
        return;
    egg->transform().SetPosition(pos);
    const engine::Vec3 tubeEnd = tubeEndPoint->Position();
    const std::vector<engine::Vec3> path{pos, {tubeEnd.x, tubeEnd.y, pos.z}, tubeEnd, outPoint->Position()};
    const auto& tutorials = tutorial::TutorialMgr::Instance();
    if (tutorials.InTutorial(tutorial::TutorialType::CameraFollw) && !SceneCamera().IsFollow())
        SceneCamera().FollowTarget(egg->transform(), path[1]);
    egg->ToTarget(path, [this, egg] { ReachEggProcessing(egg); });
}

void FactoryView::ReachEggProcessing(ProductView* egg)
{
    if (goEggProcessingConnect && goEggProcessingConnect->ActiveSelf() && eggProcessingEnterPoint) {
        egg->ToTarget({egg->transform().Position(), eggProcessingEnterPoint->Position()},
                      [this, egg] { EggToEggProcessing(egg); });
        return;
    }
    auto& tutorials = tutorial::TutorialMgr::Instance();
    if (tutorials.InTutorial(tutorial::TutorialType::CameraFollw)) {
        tutorials.NextTutorial(tutorial::TutorialType::CameraFollw);
        SceneCamera().EndFollow();
    }
    const engine::Vec3 out = outPoint->Position();
    const float r = engine::Random::Range(-0.5f, 0.5f);
    AddCoin(EGG_EARN, out + engine::Vec3::Right() + engine::Vec3::Right() * r);
    const engine::Vec3 boxTop = eggBox ? eggBox->transform().Position() + engine::Vec3{0.0f, 0.3f, 0.0f} : out;
    const engine::Vec3 mid = (out + boxTop) * 0.5f + engine::Vec3{0.0f, 0.3f, 0.0f};
    egg->ToTarget({out, mid, boxTop}, [this, egg] {
        AddBoxEgg();
        RecycleProductView(egg);
    });
}

void FactoryView::AddBoxEgg()
{
    if (!eggBox || !eggBox->gameObject->ActiveSelf())
        return;
    eggCount += 1;
    if (eggCount >= MaxEggCount) {
        BaleEggBox();
        return;
    }
    RefreshEgg();
    eggBox->AddItem();
}

void FactoryView::BaleEggBox()
{
    if (!eggCollectCar || !eggCollectCar->canAddBox)
        return;
    eggCount = 0;
    eggBox->Bale();
    carCollectBoxCount += 1;
    const engine::Transform& box = eggBox->transform();
    eggCollectCar->AddBox(box.Position(), box.EulerAngles(), carCollectBoxCount - 1);
    RefreshEgg();
    if (carCollectBoxCount >= eggCollectCar->BoxCount()) {
        carCollectBoxCount = 0;
        eggCollectCar->SaleBox();
    }
}

void FactoryView::AddCoin(double earn, engine::Vec3 pos)
{
    ShowEarn(earn, pos, 1.0f);
    if (FactoryInfo)
        FactoryInfo->SetCoin(FactoryInfo->Coin() + model::FactoryMgr::Instance().incomeBoostMul * earn);
}

void FactoryView::ShowEarn(double earn, engine::Vec3 pos, float scale)
{
    engine::GameObject* go = app::ObjectPool::Instance().Get("Particle", "coinCount", &transform(), false);
    if (!go)
        return;
    FxEarnProxy* fx = app::Util::AddMissingComponent<FxEarnProxy>(go);
    app::Util::SetScale(go->transform, scale);
    go->transform.SetPosition(pos);
    fx->SetData(earn);
}

engine::Vec3 FactoryView::GetCanUnlockMachinePos() const
{
    const engine::Camera* camera = engine::Camera::Main();
    const auto screenOf = [camera](const BaseMachineView* view) {
        return camera ? camera->WorldToScreenPoint(view->transform().Position()) : engine::Vec3::Zero();
    };
    const auto first = [&](const auto& views, engine::Vec3& pos) {
        for (const auto& [key, view] : views)
            if (view->MachineInfo() && view->MachineInfo()->CanUnlock()) {
                pos = screenOf(view);
                return true;
            }
        return false;
    };
    engine::Vec3 pos = engine::Vec3::Zero();
    if (first(eggProcessingViewDic, pos) || first(eggWhiteViewDic, pos) || first(eggYolkViewDic, pos)
        || first(henRoostViewDic, pos) || first(collectArmViewDic, pos))
        return pos;
    return engine::Vec3::Zero();
}

void FactoryView::ShowEggCollectionEffect()
{
    if (psEggCollectionUpgrade)
        psEggCollectionUpgrade->Play();
}

void FactoryView::OnBtnUpgradeTipClick() { ui::WindowMgr::Instance().OpenWindow<windows::EggCollectionWindow>(); }

EggProcessingView* FactoryView::GetAddEggProcessingView()
{
    EggProcessingView* chosen = eggProcessingViewDic.at(eggProcessingIndex);
    eggProcessingIndex += 1;
    if (eggProcessingIndex >= 4)
        eggProcessingIndex = 1;
    if (chosen->Info && chosen->Info->IsUnlock())
        return chosen;
    eggProcessingIndex = 1;
    return eggProcessingViewDic.at(1);
}

void FactoryView::EggToEggProcessing(ProductView* egg)
{
    EggProcessingView* view = GetAddEggProcessingView();
    egg->ToTarget(view->GetEnterPath(egg->transform().Position()), [view, egg] { view->AddEgg(egg); });
}

EggProcessingView* FactoryView::ProcessingViewOrNull(int id) const
{
    const auto it = eggProcessingViewDic.find(id);
    return it == eggProcessingViewDic.end() ? nullptr : it->second;
}

void FactoryView::StartCatchEgg(int machineID)
{
    if (EggProcessingView* view = ProcessingViewOrNull(machineID))
        view->CatchEgg();
}

void FactoryView::StartProcessingEgg(int machineID)
{
    if (EggProcessingView* view = ProcessingViewOrNull(machineID))
        view->ProcessingEgg();
}

void FactoryView::AddPlate(int id)
{
    EggProcessingView* view = ProcessingViewOrNull(id);
    if (!view) {
        engine::LogError("FactoryView.AddPlate: no egg processing view " + std::to_string(id) + " in the factory template");
        return;
    }
    ProductView* item = GetProductView("plateProcess");
    if (!item)
        return;
    StartFrom(*item, view->startPlate);
    item->ToTarget(view->GetPlatePath(), [view, item] { view->AddPlate(item); });
}

void FactoryView::AddEggWhite(int id) { SendBowl(id, "Bowl_White", true); }

void FactoryView::AddEggYolk(int id) { SendBowl(id, "Bowl_Yolk", false); }

void FactoryView::SendBowl(int id, std::string_view name, bool white)
{
    EggProcessingView* view = ProcessingViewOrNull(id);
    if (!view) {
        engine::LogError("FactoryView: no egg processing view " + std::to_string(id) + " for a bowl");
        return;
    }
    ProductView* bowl = GetProductView(name);
    if (!bowl)
        return;
    StartFrom(*bowl, white ? view->bowlWhite : view->bowlYolk);
    bowl->ToTarget(white ? view->GetBowlWhitePath() : view->GetBowlYolkPath(), [this, id, bowl, white] {
        if (white)
            AddEggWhiteJar(id);
        else
            AddEggYolkJar(id);
        RecycleProductView(bowl);
    });
}

void FactoryView::AddEggWhiteJar(int id) { SendJar(id, true); }

void FactoryView::AddEggYolkJar(int id) { SendJar(id, false); }

// The door of a product hall stands exactly when its first line is bought; it is tested again on arrival, so a
// jar already on its way to the machine's own box goes on to a product line once the hall opens.
void FactoryView::SendJar(int id, bool white)
{
    EggProcessingView* view = ProcessingViewOrNull(id);
    if (!view)
        return;
    ProductView* jar = GetProductView(white ? "EggWhiteJar" : "EggYolkJar");
    if (!jar)
        return;
    // Each jar plays the machine part named after the other kind; the scene's parts are wired that way round.
    if (white)
        view->PlayYolkJarAnim();
    else
        view->PlayWhiteJarAnim();
    jar->transform().SetPosition(PositionOf(white ? view->whitePoint : view->yolkPoint));
    const auto doorOpen = [this, white] {
        const engine::GameObject* door = white ? goEggWhiteDoor : goEggYolkDoor;
        return door && door->ActiveSelf();
    };
    std::vector<engine::Vec3> path;
    if (doorOpen())
        path = white ? GetWhiteJarPath(id) : GetYolkJarPath(id);
    else
        path = white ? view->GetWhiteJarPath() : view->GetYolkJarPath();
    jar->ToTarget(path, [this, view, jar, white, doorOpen] {
        if (doorOpen()) {
            if (white)
                EggWhiteJarToProductLine(jar);
            else
                EggYolkJarToProductLine(jar);
            return;
        }
        if (white)
            view->AddWhiteJar();
        else
            view->AddYolkJar();
        const engine::Vec3 end = PositionOf(white ? view->whiteEndPoint : view->yolkEndPoint);
        AddCoin(JAR_EARN, end + engine::Vec3{0.0f, 1.0f, 0.0f} + EarnSpread());
        RecycleProductView(jar);
    });
}

std::vector<engine::Vec3> FactoryView::GetWhiteJarPath(int id) const
{
    const EggProcessingView* view = ProcessingViewOrNull(id);
    const engine::Vec3 start = view ? PositionOf(view->whiteJarPoint) : engine::Vec3::Zero();
    const engine::Vec3 tube = PositionOf(whiteTubePoint);
    return {start, {tube.x, tube.y, start.z}, tube, PositionOf(whiteTubeEndPoint)};
}

std::vector<engine::Vec3> FactoryView::GetYolkJarPath(int id) const
{
    const EggProcessingView* view = ProcessingViewOrNull(id);
    const engine::Vec3 start = view ? PositionOf(view->yolkJarPoint) : engine::Vec3::Zero();
    const engine::Vec3 tube = PositionOf(yolkTubePoint);
    return {start, {tube.x, tube.y, start.z}, tube, PositionOf(yolkTubeEndPoint)};
}

EggWhiteProductView* FactoryView::GetAddEggWhiteProductView()
{
    EggWhiteProductView* chosen = eggWhiteViewDic.at(static_cast<EggWhiteProductType>(eggWhiteProductIndex));
    eggWhiteProductIndex += 1;
    if (eggWhiteProductIndex >= 4)
        eggWhiteProductIndex = 1;
    if (chosen->Info && chosen->Info->IsUnlock())
        return chosen;
    eggWhiteProductIndex = 1;
    return eggWhiteViewDic.at(EggWhiteProductType::ProteinPowder);
}

EggYolkProductView* FactoryView::GetAddEggYolkProductView()
{
    EggYolkProductView* chosen = eggYolkViewDic.at(static_cast<EggYolkProductType>(eggYolkProductIndex));
    eggYolkProductIndex += 1;
    if (eggYolkProductIndex >= 7)
        eggYolkProductIndex = 4;
    if (chosen->Info && chosen->Info->IsUnlock())
        return chosen;
    eggYolkProductIndex = 4;
    return eggYolkViewDic.at(EggYolkProductType::Mayonnaise);
}

namespace {

// The product line views take jars once they have a jar intake; until then a jar for a bought hall is returned.
template <class LineView>
bool SendJarToLine(LineView* line, ProductView* jar)
{
    if constexpr (requires { line->GetEnterPath(engine::Vec3{}); line->AddWhiteJar(jar); }) {
        jar->ToTarget(line->GetEnterPath(jar->transform().Position()), [line, jar] { line->AddWhiteJar(jar); });
        return true;
    } else if constexpr (requires { line->GetEnterPath(engine::Vec3{}); line->AddYolkJar(jar); }) {
        jar->ToTarget(line->GetEnterPath(jar->transform().Position()), [line, jar] { line->AddYolkJar(jar); });
        return true;
    } else {
        return false;
    }
}

}  // namespace

void FactoryView::EggWhiteJarToProductLine(ProductView* product)
{
    if (!SendJarToLine(GetAddEggWhiteProductView(), product)) {
        engine::LogWarning("FactoryView: the egg white product lines take no jars yet");
        RecycleProductView(product);
    }
}

void FactoryView::EggYolkJarToProductLine(ProductView* product)
{
    if (!SendJarToLine(GetAddEggYolkProductView(), product)) {
        engine::LogWarning("FactoryView: the egg yolk product lines take no jars yet");
        RecycleProductView(product);
    }
}

EggWhiteProductView* FactoryView::WhiteLineOrNull(EggWhiteProductType type) const
{
    const auto it = eggWhiteViewDic.find(type);
    if (it != eggWhiteViewDic.end())
        return it->second;
    engine::LogError("FactoryView: no egg white product view " + std::to_string(static_cast<int>(type)) +
                     " in the factory template");
    return nullptr;
}

EggYolkProductView* FactoryView::YolkLineOrNull(EggYolkProductType type) const
{
    const auto it = eggYolkViewDic.find(type);
    if (it != eggYolkViewDic.end())
        return it->second;
    engine::LogError("FactoryView: no egg yolk product view " + std::to_string(static_cast<int>(type)) +
                     " in the factory template");
    return nullptr;
}

namespace {

// The three jars leave the rack from the jar box that holds it and enter the line's machine.
template <class LineView>
void CarryJarsIn(FactoryView& factory, LineView& line, ProductView& batch, int jarsLeft,
                 const std::vector<engine::GameObject*>& rack)
{
    if (!rack.empty()) {
        const size_t place = static_cast<size_t>(std::clamp(jarsLeft, 0, static_cast<int>(rack.size()) - 1));
        const engine::Transform* holder = rack[place]->transform.Parent();
        if (holder && holder->Parent())
            holder = holder->Parent();
        if (holder) {
            batch.transform().SetPosition(holder->Position());
            batch.transform().SetEulerAngles(holder->EulerAngles());
        }
    }
    ProductView* item = &batch;
    LineView* l = &line;
    item->ToTarget({item->transform().Position(), PositionOf(line.machinePoint)}, [&factory, l, item] {
        if (l->Info)
            l->Info->AddProductCount();
        l->PlayAct();
        factory.RecycleProductView(item);
    });
}

float ProductDelay(float profitSpeed) { return 0.25f / (profitSpeed > 0.0f ? profitSpeed : 1.0f); }

}  // namespace

void FactoryView::ProcessingWhiteJar(EggWhiteProductType type)
{
    EggWhiteProductView* line = WhiteLineOrNull(type);
    if (!line || !line->Info)
        return;
    ProductView* batch = GetProductView("jarbox_3whitelv");
    line->RefreshWhiteJar();
    if (!batch) {
        line->Info->AddProductCount();   // the machine still makes its product without the moving box
        return;
    }
    CarryJarsIn(*this, *line, *batch, line->Info->WhiteJarCount(), line->whiteJarList);
}

void FactoryView::ProcessingYolkJar(EggYolkProductType type)
{
    EggYolkProductView* line = YolkLineOrNull(type);
    if (!line || !line->Info)
        return;
    ProductView* batch = GetProductView("jarbox_3yolklv");
    line->RefreshYolkJar();
    if (!batch) {
        line->Info->AddProductCount();
        return;
    }
    CarryJarsIn(*this, *line, *batch, line->Info->YolkJarCount(), line->yolkJarList);
}

// A product leaves the line's machine after the packing delay and rides to the packer, where `packed` runs.
template <class Line, class Type>
void FactoryView::ShipProduct(Line& line, Type type, void (FactoryView::*packed)(Type))
{
    line.PlayProductAnim();
    ProductView* product = GetProductView(model::ToString(type));
    if (!product)
        return;
    const engine::Vec3 from = PositionOf(line.machinePoint);
    product->transform().SetPosition(from);
    const std::vector<engine::Vec3> path{from, from + engine::Vec3::Right() * 3.6f};
    app::ToolMgr::Instance().DelayCallBack([this, product, path, type, packed] {
        product->ToTarget(path, [this, product, type, packed] {
            (this->*packed)(type);
            RecycleProductView(product);
        });
    }, ProductDelay(line.Info->profitSpeed));
}

void FactoryView::AddEggWhiteProduct(EggWhiteProductType type)
{
    if (EggWhiteProductView* line = WhiteLineOrNull(type); line && line->Info)
        ShipProduct(*line, type, &FactoryView::AddEggWhiteProductJar);
}

void FactoryView::AddEggYolkProduct(EggYolkProductType type)
{
    if (EggYolkProductView* line = YolkLineOrNull(type); line && line->Info)
        ShipProduct(*line, type, &FactoryView::AddEggYolkProductJar);
}

// The packed product rides from the packer into the line's product box, and the line's price is credited.
template <class Line>
void FactoryView::PackProduct(Line& line, std::string_view product, engine::Vec3 packStart)
{
    ProductView* pack = GetProductView(std::string(product) + "Pack");
    line.PlayPackAnim();
    if (!pack)
        return;
    const engine::Vec3 m = PositionOf(line.machinePoint);
    pack->transform().SetPosition(packStart);
    pack->ToTarget({m + engine::Vec3::Right() * 3.6f, m + engine::Vec3::Right() * 6.0f}, [this, line = &line, pack] {
        line->AddProductBox();
        if (line->Info)
            AddCoin(line->Info->price, PositionOf(line->productJarBox ? &line->productJarBox->transform() : nullptr)
                                           + engine::Vec3{0.0f, 1.0f, 0.0f} + EarnSpread());
        RecycleProductView(pack);
    });
}

void FactoryView::AddEggWhiteProductJar(EggWhiteProductType type)
{
    if (EggWhiteProductView* line = WhiteLineOrNull(type))
        PackProduct(*line, model::ToString(type), PositionOf(line->machinePoint) + engine::Vec3::Right() * 3.6f);
}

// The yolk pack appears beside the line's own node before it rides the belt from the packing machine.
void FactoryView::AddEggYolkProductJar(EggYolkProductType type)
{
    if (EggYolkProductView* line = YolkLineOrNull(type))
        PackProduct(*line, model::ToString(type), line->transform().Position() + engine::Vec3::Right() * 3.6f);
}

void FactoryView::CarAddBox(CarProxy* car, int& boxCount, engine::Transform& box)
{
    if (!car)
        return;
    boxCount += 1;
    car->AddBox(box.Position(), box.EulerAngles(), boxCount - 1);
    if (boxCount >= car->BoxCount()) {
        boxCount = 0;
        car->SaleBox();
    }
}

void FactoryView::CarAddWhiteBox(engine::Transform& box) { CarAddBox(eggWhiteProductCar, carWhiteBoxCount, box); }

void FactoryView::CarAddYolkBox(engine::Transform& box) { CarAddBox(eggYolkProductCar, carYolkBoxCount, box); }

}  // namespace scene
