#include "scene/EggProcessingView.h"

#include "ads/MyAdManager.h"
#include "app/CoDelegator.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/EggProcessingInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/FactoryView.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"
#include "windows/EggProcessingWindow.h"
#include "engine/scene/ParticleEffect.h"

#include <algorithm>
#include <string>

namespace scene {

namespace {

engine::GameObject* NodeObject(engine::Transform& root, std::string_view path)
{
    engine::Transform* node = root.Find(path);
    return node ? node->gameObject : nullptr;
}

void AppendItems(engine::Transform* holder, std::vector<engine::GameObject*>& list)
{
    if (engine::Transform* items = holder ? holder->Find("Item") : nullptr)
        for (engine::Transform* item : items->Children())
            list.push_back(item->gameObject);
}

void ShowFirst(const std::vector<engine::GameObject*>& list, int number)
{
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetActive(static_cast<int>(i) < number);
}

void AppendChildren(engine::Transform* holder, std::vector<engine::GameObject*>& list)
{
    list.clear();
    if (holder)
        for (engine::Transform* child : holder->Children())
            list.push_back(child->gameObject);
}

void Fire(engine::Animator* anim, std::string_view trigger)
{
    if (anim)
        anim->SetTrigger(trigger);
}

engine::Vec3 PositionOf(const engine::Transform* node) { return node ? node->Position() : engine::Vec3::Zero(); }

// Our controllers have no look of their own, so an arm's moving part is also turned towards what it handles.
void TurnArm(engine::Animator* arm, engine::Vec3 towards, float seconds)
{
    if (!arm)
        return;
    engine::Tweens::KillAll(arm->transform());
    engine::Tweens::LookAt(arm->transform(), towards, seconds).SetEase(engine::Ease::InOutQuad);
}

void RestArm(engine::Animator* arm, float seconds)
{
    if (!arm)
        return;
    engine::Tweens::KillAll(arm->transform());
    engine::Tweens::LocalRotate(arm->transform(), engine::Vec3::Zero(), seconds).SetEase(engine::Ease::InOutQuad);
}

// Seconds of the two routines' steps at speed 1; their animations are timed to them.
constexpr float CATCH_TIME = 0.33333f;
constexpr float TAKE_OUT_TIME = 0.8336667f;
constexpr float PUT_SHELL_TIME = 0.967f;
constexpr float YOLK_CATCH_TIME = 0.35f;
constexpr float YOLK_PUT_TIME = 1.167f;
constexpr float BOWL_FILL_TIME = 0.05f;
constexpr float PLATE_SHRINK_TIME = 0.3f;
constexpr double EX_EGG_EARN = 10.0;

}  // namespace

void EggProcessingView::BindEggPlaces()
{
    eggList.clear();
    exEggList.clear();
    exEggBoxList.clear();
    if (engine::Transform* box = transform().Find("Machine/EggBox_1"))
        for (engine::Transform* child : box->Children())
            AppendItems(child, eggList);
    for (int i = 1; i <= 3; ++i)
        if (engine::Transform* carton = transform().Find("Machine/Eggcartons/EggBox_" + std::to_string(i)))
            for (engine::Transform* child : carton->Children()) {
                exEggBoxList.push_back(child->gameObject);
                AppendItems(child, exEggList);
            }
}

void EggProcessingView::BindProcessingParts()
{
    engine::Transform& root = transform();
    animWhite = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/Machine2");
    animYolk = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/Machine1");
    animCatchArm = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/ArmEgg/Arm/Arm");
    animYolkArm = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/ArmYolk/Arm/Arm");
    psCollect = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Machine/Eggcartons/FX_cash");
    whitePoint = root.Find("WhitePoint");
    yolkPoint = root.Find("YolkPoint");
    whiteJarPoint = root.Find("WhiteJarPoint");
    yolkJarPoint = root.Find("YolkJarPoint");
    whiteEndPoint = root.Find("WhitePointEnd");
    yolkEndPoint = root.Find("YolkPointEnd");
    bowlWhite = root.Find("Machine/Bowl_White");
    bowlYolk = root.Find("Machine/Bowl_Yolk");
    AppendChildren(bowlWhite, eggWhiteList);
    AppendChildren(bowlYolk, eggYolkList);
    AppendChildren(root.Find("Machine/ashcan/item"), trashShellList);
    productPlate = root.Find("Machine/plate");
    eggWhiteAndYolk = root.Find("Machine/plate/EggWhiteAndYolk");
    eggWhite = root.Find("Machine/plate/EggWhiteAndYolk/eggWhite");
    eggYolk = root.Find("Machine/plate/EggWhiteAndYolk/eggYolk");
    startPlate = root.Find("Machine/plateProcess");
}

void EggProcessingView::Awake()
{
    engine::Transform& root = transform();
    machine = NodeObject(root, "Machine");
    animUnlock = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine");
    goUpgradeTip = NodeObject(root, "Machine/UpUI");
    btnUpgradeTip = app::Util::GetChildControl<engine::Button>(gameObject, "Machine/UpUI/Canvas/BtnUp");
    goLock = NodeObject(root, "NewLineUnlockUI");
    goWhiteOutput = NodeObject(root, "Machine/Line02/Line02_1");
    goYolkOutput = NodeObject(root, "Machine/Line01/Line01_1");
    eggWhiteJarBox = app::Util::AddMissingComponent<BoxProxy>(NodeObject(root, "Machine/Box_EggWhiteJar"));
    eggYolkJarBox = app::Util::AddMissingComponent<BoxProxy>(NodeObject(root, "Machine/Box_EggYolkJar"));
    eggWhiteCollectCar = app::Util::AddMissingComponent<CarProxy>(NodeObject(root, "Machine/WhiteCar"));
    eggYolkCollectCar = app::Util::AddMissingComponent<CarProxy>(NodeObject(root, "Machine/YolkCar"));
    animEx = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/Eggcartons/TipUI");
    psUpgrade = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Machine/ArmYolk/FX_up");
    enterPoint = root.Find("EnterPoint");
    txtExEggDesc = app::Util::GetChildControl<engine::Text>(gameObject, "Machine/Eggcartons/TipUI/Canvas/bg/Text");
    BindEggPlaces();
    BindProcessingParts();
    if (eggWhiteAndYolk)
        eggWhiteAndYolk->gameObject->SetActive(true);
    if (productPlate)
        productPlate->gameObject->SetActive(false);
    if (animEx)
        animEx->SetEnabled(false);
    BindUnlockButton("NewLineUnlockUI/UnlockUI");
    if (btnUpgradeTip)
        btnUpgradeTip->onClick.AddListener<&EggProcessingView::OnBtnUpgradeTipClick>(this);
}

void EggProcessingView::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    Info = &dynamic_cast<model::EggProcessingInfo&>(info);
    factoryView = &view;
    ShowUnlockState();
    Fire(animCatchArm, "Idle");
    Fire(animYolkArm, "Idle");
    RefreshEgg();
    RefreshExEgg();
    RefreshBowl();
    if (eggWhiteJarBox)
        eggWhiteJarBox->RefreshItem(whiteJarCount);
    if (eggYolkJarBox)
        eggYolkJarBox->RefreshItem(yolkJarCount);
    if (eggWhiteCollectCar)
        eggWhiteCollectCar->RefreshBox(whiteCarCollectBoxCount);
    if (eggYolkCollectCar)
        eggYolkCollectCar->RefreshBox(yolkCarCollectBoxCount);
    RefreshBtn();
    RefreshTrash();
}

void EggProcessingView::Unlock()
{
    ShowUnlockState();
    if (animUnlock)
        animUnlock->SetEnabled(true);
}

model::BaseMachineInfo* EggProcessingView::MachineInfo() const { return Info; }

void EggProcessingView::RefreshUpgradeTip()
{
    if (goUpgradeTip && Info)
        goUpgradeTip->SetActive(Info->CanUpgrade());
}

void EggProcessingView::SetOutput(bool whiteUnlock, bool yolkUnlock)
{
    app::Util::SetExpandActive(goWhiteOutput, !whiteUnlock);
    if (eggWhiteJarBox)
        eggWhiteJarBox->gameObject->SetActive(!whiteUnlock);
    if (eggWhiteCollectCar && eggWhiteJarBox)
        eggWhiteCollectCar->gameObject->SetActive(eggWhiteJarBox->gameObject->ActiveSelf());
    app::Util::SetExpandActive(goYolkOutput, !yolkUnlock);
    if (eggYolkJarBox)
        eggYolkJarBox->gameObject->SetActive(!yolkUnlock);
    if (eggYolkCollectCar && eggYolkJarBox)
        eggYolkCollectCar->gameObject->SetActive(eggYolkJarBox->gameObject->ActiveSelf());
}

void EggProcessingView::OnBtnUpgradeTipClick()
{
    if (!Info)
        return;
    if (auto* window = windows::EggProcessingWindow::Instance())
        window->OpenWindow(*Info, psUpgrade);
}

std::vector<engine::Vec3> EggProcessingView::GetEnterPath(engine::Vec3 startPos) const
{
    const engine::Vec3 end = enterPoint ? enterPoint->Position() : startPos;
    if (Info && Info->ID == 1)
        return {startPos, end};
    return {startPos, {startPos.x, end.y, end.z}, end};
}

void EggProcessingView::AddEgg(ProductView* egg)
{
    if (!Info || !factoryView)
        return;
    FactoryView* view = factoryView;
    if (Info->CanAddEgg() && !eggList.empty()) {
        Info->AddEgg();
        const size_t slot = static_cast<size_t>(std::clamp(Info->eggNumber - 1, 0, static_cast<int>(eggList.size()) - 1));
        egg->ToTarget({egg->transform().Position(), eggList[slot]->transform.Position()}, [this, view, egg] {
            view->RecycleProductView(egg);
            RefreshEgg();
        });
        return;
    }
    if (Info->CanAddExEgg() && !exEggList.empty()) {
        Info->AddExEgg();
        earn += EX_EGG_EARN;
        const int k = std::clamp(Info->exEggNumber, 1, static_cast<int>(exEggList.size()));
        const engine::Vec3 from = egg->transform().Position();
        const engine::Vec3 to = exEggList[static_cast<size_t>(k - 1)]->transform.Position();
        egg->ToTarget({from, (from + to) * 0.5f + engine::Vec3{0.0f, 0.5f, 0.0f}, to}, [this, view, egg] {
            RefreshExEgg();
            const engine::Vec3 at = txtExEggDesc ? txtExEggDesc->transform().Position() : transform().Position();
            view->ShowEarn(EX_EGG_EARN, at + engine::Vec3{0.0f, 1.0f, 0.0f}, 1.0f);
            view->RecycleProductView(egg);
            if (tutorial::TutorialMgr::Instance().TutorialID() <= static_cast<int>(tutorial::TutorialType::CollectBox))
                view->RefreshTutorial();
        });
        return;
    }
    view->RecycleProductView(egg);
}

void EggProcessingView::RefreshEgg()
{
    if (Info)
        ShowFirst(eggList, Info->eggNumber);
}

void EggProcessingView::RefreshExEgg()
{
    if (!Info)
        return;
    ShowFirst(exEggList, Info->exEggNumber);
    const int cartons = Info->exMaxEggNumber / boxEggCount + (Info->exMaxEggNumber % boxEggCount != 0 ? 1 : 0);
    ShowFirst(exEggBoxList, cartons);
    if (txtExEggDesc)
        txtExEggDesc->text = Info->GetExEggDesc();
    if (animEx)
        animEx->SetEnabled(Info->exEggNumber >= Info->exMaxEggNumber);
}

void EggProcessingView::RefreshBowl()
{
    if (!Info)
        return;
    ShowFirst(eggWhiteList, Info->whiteCount);
    ShowFirst(eggYolkList, Info->yolkCount);
}

void EggProcessingView::RefreshTrash()
{
    for (size_t i = 0; i < trashShellList.size(); ++i)
        app::Util::SetExpandActive(trashShellList[i], static_cast<int>(i) < trashCount);
}

float EggProcessingView::WorkSpeed() const
{
    return (Info ? Info->profitSpeed : 1.0f) * model::FactoryMgr::Instance().boostSpeed;
}

void EggProcessingView::CatchEgg() { StartRoutine(CatchRoutine(), "CatchEgg"); }

engine::Routine EggProcessingView::CatchRoutine()
{
    const float speed = WorkSpeed();
    if (animCatchArm)
        animCatchArm->speed = speed;
    Fire(animCatchArm, "Catch");
    // The egg taken is the one in the first slot past what the box still holds.
    const size_t taken = Info ? static_cast<size_t>(std::max(Info->eggNumber, 0)) : 0;
    if (taken < eggList.size())
        TurnArm(animCatchArm, eggList[taken]->transform.Position(), CATCH_TIME / speed);
    co_await engine::Wait(CATCH_TIME / speed);

    RefreshEgg();
    TurnArm(animCatchArm, PositionOf(startPlate), TAKE_OUT_TIME / speed);
    co_await engine::Wait(TAKE_OUT_TIME / speed);

    Fire(animCatchArm, "PutShell");
    if (!trashShellList.empty())
        TurnArm(animCatchArm, trashShellList.front()->transform.Position(), PUT_SHELL_TIME * 0.5f / speed);
    co_await engine::Wait(PUT_SHELL_TIME / speed);

    // The trash can fills up to its shell count and then stays full.
    if (trashCount < static_cast<int>(trashShellList.size()))
        trashCount += 1;
    RefreshTrash();
    RestArm(animCatchArm, PUT_SHELL_TIME * 0.5f / speed);
}

std::vector<engine::Vec3> EggProcessingView::GetPlatePath() const
{
    const engine::Vec3 start = PositionOf(startPlate);
    return {start, start + engine::Vec3{2.624f, 0.0f, 0.0f}, PositionOf(productPlate)};
}

void EggProcessingView::AddPlate(ProductView* arrived)
{
    if (!arrived)
        return;
    if (plate) {
        if (factoryView)
            factoryView->RecycleProductView(arrived);
        return;
    }
    plate = arrived;
    if (Info)
        Info->AddPlate();
}

void EggProcessingView::ProcessingEgg() { app::CoDelegator::Coroutine(ProcessingRoutine(), "ProcessingEgg"); }

engine::Routine EggProcessingView::ProcessingRoutine()
{
    const float speed = WorkSpeed();
    if (animYolkArm)
        animYolkArm->speed = speed;
    Fire(animYolkArm, "YolkCatch");
    TurnArm(animYolkArm, PositionOf(productPlate), YOLK_CATCH_TIME / speed);
    if (eggWhite) {
        eggWhite->SetLocalPosition(eggWhiteLocalPos);
        eggWhite->gameObject->SetActive(true);
    }
    if (eggYolk)
        eggYolk->gameObject->SetActive(true);
    if (eggWhiteAndYolk)
        eggWhiteAndYolk->gameObject->SetActive(true);
    if (productPlate) {
        engine::Tweens::KillAll(*productPlate);
        productPlate->SetLocalScale({1.0f, 1.0f, 1.0f});
        productPlate->gameObject->SetActive(true);
    }
    co_await engine::Wait(YOLK_CATCH_TIME / speed);

    if (plate) {
        if (factoryView)
            factoryView->RecycleProductView(plate);
        plate = nullptr;
    }
    Fire(animYolkArm, "YolkPut");
    if (eggYolk)
        eggYolk->gameObject->SetActive(false);
    TurnArm(animYolkArm, PositionOf(bowlYolk), YOLK_PUT_TIME / speed);
    if (eggWhite && eggWhiteList.size() >= 2) {
        const engine::Vec3 from = eggWhite->Position();
        const engine::Vec3 to = eggWhiteList[1]->transform.Position();
        engine::Tweens::MovePath(*eggWhite, {from, (from + to) * 0.5f + engine::Vec3{0.0f, 0.5f, 0.0f}, to},
                                 YOLK_PUT_TIME / speed, engine::PathType::Linear, 10);
    }
    co_await engine::Wait(YOLK_PUT_TIME / speed);

    if (productPlate)
        engine::Tweens::Scale(*productPlate, 0.0f, PLATE_SHRINK_TIME);
    Fire(animYolkArm, "Idle");
    RestArm(animYolkArm, PLATE_SHRINK_TIME);
    if (eggWhiteAndYolk)
        app::Util::SetExpandActive(eggWhiteAndYolk->gameObject, false);
    RefreshBowl();
    co_await engine::Wait(BOWL_FILL_TIME / speed);

    if (Info)
        Info->CheckWhiteAndYolk();
    RefreshBowl();
}

std::vector<engine::Vec3> EggProcessingView::GetBowlWhitePath() const
{
    const engine::Vec3 bowl = PositionOf(bowlWhite);
    const engine::Vec3 end = PositionOf(whitePoint);
    return {bowl, {bowl.x, end.y, end.z}, end};
}

std::vector<engine::Vec3> EggProcessingView::GetBowlYolkPath() const
{
    const engine::Vec3 bowl = PositionOf(bowlYolk);
    const engine::Vec3 end = PositionOf(yolkPoint);
    return {bowl, {bowl.x, end.y, end.z}, end};
}

std::vector<engine::Vec3> EggProcessingView::GetWhiteJarPath() const
{
    const engine::Vec3 start = PositionOf(whiteJarPoint);
    const engine::Vec3 end = PositionOf(whiteEndPoint);
    return {start, start + engine::Vec3{1.0f, 0.0f, 0.0f} * 0.5f, end + engine::Vec3{-1.0f, 0.0f, 0.0f} * 0.38f, end};
}

std::vector<engine::Vec3> EggProcessingView::GetYolkJarPath() const
{
    return {PositionOf(yolkJarPoint), PositionOf(yolkEndPoint)};
}

void EggProcessingView::PlayWhiteJarAnim() { Fire(animWhite, "Act"); }

void EggProcessingView::PlayYolkJarAnim() { Fire(animYolk, "Act"); }

void EggProcessingView::AddWhiteJar()
{
    AddJar(whiteJarCount, MaxWhiteJarCount, eggWhiteJarBox, eggWhiteCollectCar, whiteCarCollectBoxCount);
}

void EggProcessingView::AddYolkJar()
{
    AddJar(yolkJarCount, MaxYolkJarCount, eggYolkJarBox, eggYolkCollectCar, yolkCarCollectBoxCount);
}

void EggProcessingView::AddJar(int& jarCount, int maxJarCount, BoxProxy* box, CarProxy* car, int& carBoxCount)
{
    jarCount += 1;
    if (!box)
        return;
    if (jarCount < maxJarCount) {
        box->AddItem();
    } else {
        // A full box whose car is away keeps counting; the first jar after the car is back empties it.
        if (!car || !car->canAddBox)
            return;
        jarCount = 0;
        CarAddBox(car, carBoxCount, box->transform());
        box->Bale();
    }
    box->RefreshItem(jarCount);
}

void EggProcessingView::CarAddWhiteBox(engine::Transform& box)
{
    CarAddBox(eggWhiteCollectCar, whiteCarCollectBoxCount, box);
}

void EggProcessingView::CarAddYolkBox(engine::Transform& box)
{
    CarAddBox(eggYolkCollectCar, yolkCarCollectBoxCount, box);
}

void EggProcessingView::CarAddBox(CarProxy* car, int& carBoxCount, engine::Transform& box)
{
    if (!car)
        return;
    carBoxCount += 1;
    car->AddBox(box.Position(), box.EulerAngles(), carBoxCount - 1);
    if (carBoxCount >= car->BoxCount()) {
        carBoxCount = 0;
        app::CoDelegator::Coroutine(car->Sale());
    }
}

void EggProcessingView::CollectExProduct()
{
    if (!Info || Info->exEggNumber <= 0)
        return;
    auto& gold = model::CurrencyMgr::Instance();
    gold.SetGold(gold.Gold() + earn);
    if (factoryView) {
        const engine::Vec3 at = txtExEggDesc ? txtExEggDesc->transform().Position() : transform().Position();
        factoryView->ShowEarn(earn, at + engine::Vec3{0.0f, 1.0f, 0.0f}, 2.0f);
    }
    earn = 0.0;
    Info->CollectExEgg();
    RefreshExEgg();
    if (psCollect)
        psCollect->Play();
    tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CollectBox);
    ads::MyAdManager::ShowInterstitialAD();
}

}  // namespace scene
