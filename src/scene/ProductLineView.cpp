#include "scene/ProductLineView.h"

#include "ads/MyAdManager.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/EggWhiteProductInfo.h"
#include "model/EggYolkProductInfo.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/FactoryView.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"
#include "windows/EggWhiteProcessingWindow.h"
#include "windows/EggYolkProcessingWindow.h"
#include "engine/scene/ParticleEffect.h"

#include <algorithm>
#include <array>

namespace scene {

namespace {

// Products that fill a line's box: the white lines grow by two per line, the yolk lines by a table.
int BoxSizeOf(model::EggWhiteProductType type)
{
    const int t = static_cast<int>(type);
    return t >= 1 && t <= 3 ? 2 * t + 2 : 6;
}

int BoxSizeOf(model::EggYolkProductType type)
{
    static constexpr std::array<int, 3> SIZES{6, 9, 18};
    const int t = static_cast<int>(type);
    return t >= 4 && t <= 6 ? SIZES[static_cast<size_t>(t - 4)] : 6;
}

void Fire(engine::Animator* anim, std::string_view trigger)
{
    if (anim)
        anim->SetTrigger(trigger);
}

}  // namespace

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::Awake()
{
    if (engine::Transform* node = transform().Find("Machine")) {
        machine = node->gameObject;
        animUnlock = node->gameObject->GetComponent<engine::Animator>();
    }
    btnUpgradeTip = app::Util::GetChildControl<engine::Button>(gameObject, "Machine/UpUI/Canvas/BtnUp");
    goUpgradeTip = btnUpgradeTip ? btnUpgradeTip->gameObject : nullptr;
    imgFill = app::Util::GetChildControl<engine::Image>(gameObject, "Machine/UpUI/Canvas/fillbg/fill");
    if (imgFill && imgFill->transform().Parent())
        fillFrame = imgFill->transform().Parent()->gameObject;
    if (engine::Transform* node = transform().Find("NewLineUnlockUI"))
        goLock = node->gameObject;
    if (engine::Transform* node = transform().Find("Machine/Box"))
        productJarBox = app::Util::AddMissingComponent<BoxProxy>(node->gameObject);
    machinePoint = transform().Find("MachinePoint");
    enterPoint = transform().Find("EnterPoint");
    animProduct = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/Machine/MachineAni");
    psProduct = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Machine/Machine/MachineAni/FX_smoke");
    animPack = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/packMachine");
    psPack = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Machine/packMachine/FX_smoke");
    psUpgrade = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Machine/Machine/FX_up");
    txtExEggDesc = app::Util::GetChildControl<engine::Text>(gameObject, "Machine/cartons/TipUI/Canvas/bg/Text");
    psCollect = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Machine/cartons/FX_cash");
    animEx = app::Util::GetChildControl<engine::Animator>(gameObject, "Machine/cartons/TipUI");
    if (animEx)
        animEx->SetEnabled(false);
    BindRack();
    BindExCartons();
    BindUnlockButton("NewLineUnlockUI/UnlockUI");
    if (btnUpgradeTip)
        btnUpgradeTip->onClick.template AddListener<&ProductLineView::OnBtnUpgradeTipClick>(this);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::Update()
{
    if (Info)
        RefreshFill();
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    Info = &dynamic_cast<LineInfo&>(info);
    factoryView = &view;
    ShowUnlockState();
    MaxProductJarCount = BoxSizeOf(Info->ProductType);
    RefreshRack();
    RefreshExJar();
    if (productJarBox)
        productJarBox->RefreshItem(productJarCount);
    RefreshBtn();
    if (imgFill)
        imgFill->fillAmount = Info->GetFill();
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::Unlock()
{
    ShowUnlockState();
    if (animUnlock)
        animUnlock->SetEnabled(true);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::RefreshUpgradeTip()
{
    if (goUpgradeTip && Info)
        goUpgradeTip->SetActive(Info->CanUpgrade());
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::RefreshExJar()
{
    if (!Info)
        return;
    ShowFirst(exJarList, Info->exJarNumber);
    const int cartons = Info->exMaxJarNumber / boxJarCount + (Info->exMaxJarNumber % boxJarCount != 0 ? 1 : 0);
    ShowFirst(exJarBoxList, cartons);
    if (txtExEggDesc)
        txtExEggDesc->text = Info->GetExJarDesc();
    if (animEx)
        animEx->SetEnabled(Info->exJarNumber >= Info->exMaxJarNumber);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::OnBtnUpgradeTipClick()
{
    if (!Info)
        return;
    if (auto* window = Window::Instance())
        window->OpenWindow(*Info, psUpgrade);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::PlayAct()
{
    Fire(animProduct, "Act");
}

// The factory view moves the product out of the machine after the same delay.
template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::PlayProductAnim()
{
    if (psProduct)
        psProduct->Play();
    const float speed = Info && Info->profitSpeed > 0.0f ? Info->profitSpeed : 1.0f;
    engine::Animator* anim = animProduct;
    app::ToolMgr::Instance().DelayCallBack([anim] { Fire(anim, "Product"); }, 0.25f / speed);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::PlayPackAnim()
{
    Fire(animPack, "Act");
    if (psPack)
        psPack->Play();
}

// A full box whose car is away keeps counting; the first product after the car is back bales it.
template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::AddProductBox()
{
    if (!productJarBox)
        return;
    productJarCount += 1;
    if (productJarCount < MaxProductJarCount) {
        productJarBox->AddItem();
    } else {
        const CarProxy* car = ProductCar();
        if (!car || !car->canAddBox)
            return;
        productJarCount = 0;
        productJarBox->Bale();
        HandBoxToCar(productJarBox->transform());
    }
    productJarBox->RefreshItem(productJarCount);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::CollectExProduct()
{
    if (!Info || Info->exJarNumber <= 0)
        return;
    auto& gold = model::CurrencyMgr::Instance();
    gold.SetGold(gold.Gold() + earn);
    if (factoryView)
        factoryView->ShowEarn(earn, DescPosition() + engine::Vec3{0.0f, 1.0f, 0.0f}, 2.0f);
    earn = 0.0;
    Info->CollectExJar();
    RefreshExJar();
    if (psCollect)
        psCollect->Play();
    tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CollectBox);
    ads::MyAdManager::ShowInterstitialAD();
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::ShowFirst(const std::vector<engine::GameObject*>& list, int number)
{
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetActive(static_cast<int>(i) < number);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::BindRack()
{
    jarList.clear();
    engine::Transform* rack = transform().Find("Machine/" + std::string(jarBox) + "_1");
    if (!rack || rack->Children().empty())
        return;
    if (engine::Transform* items = rack->Children().front()->Find("Item"))
        for (engine::Transform* item : items->Children())
            jarList.push_back(item->gameObject);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::BindExCartons()
{
    exJarList.clear();
    exJarBoxList.clear();
    for (int i = 1; i <= 3; ++i) {
        engine::Transform* carton = transform().Find("Machine/cartons/" + std::string(jarBox) + "_" + std::to_string(i));
        if (!carton)
            continue;
        for (engine::Transform* child : carton->Children()) {
            exJarBoxList.push_back(child->gameObject);
            if (engine::Transform* items = child->Find("Item"))
                for (engine::Transform* item : items->Children())
                    exJarList.push_back(item->gameObject);
        }
    }
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::MoveToRack(ProductView* product, int jarsOnRack)
{
    FactoryView* view = factoryView;
    if (jarList.empty() || !view) {
        LoseJar(product);
        return;
    }
    const size_t place = static_cast<size_t>(std::clamp(jarsOnRack - 1, 0, static_cast<int>(jarList.size()) - 1));
    product->ToTarget({product->transform().Position(), jarList[place]->transform.Position()}, [this, view, product] {
        view->RecycleProductView(product);
        RefreshRack();
    });
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::MoveToExCarton(ProductView* product)
{
    FactoryView* view = factoryView;
    if (exJarList.empty() || !view) {
        // No carton to show it in: the jar is still paid for when the cartons are sold.
        earn += EX_JAR_EARN;
        LoseJar(product);
        return;
    }
    const int k = std::clamp(Info->exJarNumber, 1, static_cast<int>(exJarList.size()));
    const engine::Vec3 from = product->transform().Position();
    const engine::Vec3 to = exJarList[static_cast<size_t>(k - 1)]->transform.Position();
    product->ToTarget({from, (from + to) * 0.5f + engine::Vec3{0.0f, 0.5f, 0.0f}, to}, [this, view, product] {
        view->ShowEarn(EX_JAR_EARN, DescPosition() + engine::Vec3{0.0f, 1.0f, 0.0f}, 1.0f);
        earn += EX_JAR_EARN;
        RefreshExJar();
        view->RecycleProductView(product);
    });
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::LoseJar(ProductView* product)
{
    if (factoryView)
        factoryView->RecycleProductView(product);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::RefreshFill()
{
    const bool working = Info->onProcessing;
    if (fillFrame)
        app::Util::SetExpandActive(fillFrame, working);
    if (working && imgFill)
        imgFill->fillAmount = Info->GetFill();
}

template <class LineInfo, class Window>
engine::Vec3 ProductLineView<LineInfo, Window>::DescPosition() const
{
    return txtExEggDesc ? txtExEggDesc->transform().Position() : transform().Position();
}

template class ProductLineView<model::EggWhiteProductInfo, windows::EggWhiteProcessingWindow>;
template class ProductLineView<model::EggYolkProductInfo, windows::EggYolkProcessingWindow>;

}  // namespace scene
