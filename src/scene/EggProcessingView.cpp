#include "scene/EggProcessingView.h"

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/EggProcessingInfo.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/FactoryView.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"
#include "windows/EggProcessingWindow.h"
#include "windows/Effects.h"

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
    psUpgrade = windows::FindEffect(gameObject, "Machine/ArmYolk/FX_up");
    enterPoint = root.Find("EnterPoint");
    txtExEggDesc = app::Util::GetChildControl<engine::Text>(gameObject, "Machine/Eggcartons/TipUI/Canvas/bg/Text");
    BindEggPlaces();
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
    RefreshEgg();
    RefreshExEgg();
    RefreshBtn();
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
        earn += 10.0;
        const int k = std::clamp(Info->exEggNumber, 1, static_cast<int>(exEggList.size()));
        const engine::Vec3 from = egg->transform().Position();
        const engine::Vec3 to = exEggList[static_cast<size_t>(k - 1)]->transform.Position();
        egg->ToTarget({from, (from + to) * 0.5f + engine::Vec3{0.0f, 0.5f, 0.0f}, to}, [this, view, egg] {
            RefreshExEgg();
            const engine::Vec3 at = txtExEggDesc ? txtExEggDesc->transform().Position() : transform().Position();
            view->ShowEarn(10.0, at + engine::Vec3{0.0f, 1.0f, 0.0f}, 1.0f);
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

}  // namespace scene
