/*
 * Implements the egg white and egg yolk product lines once for both. ProductLine does what needs
 * no particular model type: binding nodes, playing animations and moving jars and boxes; the
 * ProductLineView template adds what reads the model info. Awake binds the parts, then SetData
 * attaches the info and the factory view, and until then the getters answer with defaults. Jars
 * fly to the rack or the extra cartons and are handed back to the factory view on landing, while
 * products are counted into a box that is baled and loaded onto the hall's car.
 */
#include "scene/ProductLineView.h"

#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/EggWhiteProductInfo.h"
#include "model/EggYolkProductInfo.h"
#include "scene/BoxProxy.h"
#include "scene/FactoryView.h"
#include "scene/MachineParts.h"
#include "scene/NodeBindings.h"
#include "scene/ProductHall.h"
#include "scene/ProductView.h"
#include "windows/EggWhiteProcessingWindow.h"
#include "windows/EggYolkProcessingWindow.h"

#include <algorithm>
#include <array>

namespace scene {

namespace {

// Products that fill a line's box: the white lines grow by two per line, the yolk lines by a table.
int BoxSizeOf(model::EggWhiteProductType type)
{
    const int t = static_cast<int>(type);
    // Types 1, 2 and 3 give boxes of 4, 6 and 8; a type outside the range gets 6.
    return t >= 1 && t <= 3 ? 2 * t + 2 : 6;
}

int BoxSizeOf(model::EggYolkProductType type)
{
    static constexpr std::array<int, 3> SIZES{6, 9, 18};
    const int t = static_cast<int>(type);
    // The yolk types start at 4, so type 5 reads index 1 and gets 9.
    return t >= 4 && t <= 6 ? SIZES[static_cast<size_t>(t - 4)] : 6;
}

}  // namespace

void ProductLine::BindParts()
{
    engine::Transform& root = transform();
    machine = NodeBindings::Object(root, "Machine");
    animUnlock = NodeBindings::Control<engine::Animator>(root, "Machine");
    btnUpgradeTip = NodeBindings::Control<engine::Button>(root, "Machine/UpUI/Canvas/BtnUp");
    goUpgradeTip = btnUpgradeTip ? btnUpgradeTip->gameObject : nullptr;
    imgFill = NodeBindings::Control<engine::Image>(root, "Machine/UpUI/Canvas/fillbg/fill");
    // The frame around the fill is what RefreshFill shows and hides, so the bar disappears as a
    // whole.
    if (imgFill && imgFill->transform().Parent())
        fillFrame = imgFill->transform().Parent()->gameObject;
    goLock = NodeBindings::Object(root, "NewLineUnlockUI");
    // The box's component is added when the node has none, unlike the other parts, which must
    // bring theirs.
    productJarBox = NodeBindings::Ensure<BoxProxy>(root, "Machine/Box");
    machinePoint = NodeBindings::Node(root, "MachinePoint");
    enterPoint = NodeBindings::Node(root, "EnterPoint");
    animProduct = NodeBindings::Control<engine::Animator>(root, "Machine/Machine/MachineAni");
    psProduct = NodeBindings::Control<engine::ParticleEffect>(root, "Machine/Machine/MachineAni/FX_smoke");
    animPack = NodeBindings::Control<engine::Animator>(root, "Machine/packMachine");
    psPack = NodeBindings::Control<engine::ParticleEffect>(root, "Machine/packMachine/FX_smoke");
    psUpgrade = NodeBindings::Control<engine::ParticleEffect>(root, "Machine/Machine/FX_up");
    extra.Bind(root, "Machine/cartons", jarBox);
    // Cleared first, because AppendItems only adds and a second binding would double the places.
    jarList.clear();
    engine::Transform* rack = NodeBindings::Node(root, "Machine/" + std::string(jarBox) + "_1");
    // The places hang one level deeper, under the "Item" node of the rack's first child.
    if (rack && !rack->Children().empty())
        AppendItems(rack->Children().front(), jarList);
    BindUnlockButton("NewLineUnlockUI/UnlockUI");
}

void ProductLine::PlayAct() { Fire(animProduct, "Act"); }

// The factory view moves the product out of the machine after the same delay.
void ProductLine::PlayProductAnim()
{
    if (psProduct)
        psProduct->Play();
    // Keeps the division below from a zero or negative speed. At speed 2 the trigger fires after
    // 0.125 seconds.
    const float speed = ProfitSpeed() > 0.0f ? ProfitSpeed() : 1.0f;
    // The delayed call captures the animator alone and not the view; Fire skips a null one.
    engine::Animator* anim = animProduct;
    app::ToolMgr::Instance().DelayCallBack([anim] { Fire(anim, "Product"); }, 0.25f / speed);
}

void ProductLine::PlayPackAnim()
{
    Fire(animPack, "Act");
    if (psPack)
        psPack->Play();
}

// A full box whose car is away keeps counting; the first product after the car is back bales it.
void ProductLine::AddProductBox()
{
    if (!productJarBox)
        return;
    productJarCount += 1;
    // With a box of 4, products 1 to 3 each add an item and the fourth bales the box.
    if (productJarCount < MaxProductJarCount) {
        productJarBox->AddItem();
    } else {
        // Leaving here skips the refresh too, so the box keeps its look while the count runs past
        // the maximum.
        if (!hall || !hall->car.CanLoad())
            return;
        // Back to zero however far the count ran, and before the refresh below, which then shows
        // an empty box.
        productJarCount = 0;
        productJarBox->Bale();
        hall->car.Load(productJarBox->transform());
    }
    productJarBox->RefreshItem(productJarCount);
}

void ProductLine::MoveToRack(ProductView* product, int jarsOnRack)
{
    FactoryView* view = factoryView;
    if (jarList.empty() || !view) {
        LoseJar(product);
        return;
    }
    // `jarsOnRack` includes the arriving jar, so 1 means place 0; with 6 places a count of 8 stays
    // on the last, place 5. The check for an empty list above is needed here too, since std::clamp
    // requires an upper bound no lower than the lower one.
    const size_t place = static_cast<size_t>(std::clamp(jarsOnRack - 1, 0, static_cast<int>(jarList.size()) - 1));
    product->ToTarget({product->transform().Position(), jarList[place]->transform.Position()}, [this, view, product] {
        // The rack is refreshed on landing, so the jar shows there as the flying one goes.
        view->RecycleProductView(product);
        RefreshRack();
    });
}

void ProductLine::MoveToExCarton(ProductView* product, int exJarNumber)
{
    FactoryView* view = factoryView;
    if (!extra.HasPlaces() || !view) {
        // No carton to show it in: the jar is still paid for when the cartons are sold.
        extra.earn += EX_JAR_EARN;
        LoseJar(product);
        return;
    }
    // The money is added on landing, whereas the branch above adds it at once because nothing will
    // land.
    extra.FlyIn(*product, exJarNumber, [this, view, product] {
        view->ShowEarn(EX_JAR_EARN, extra.EarnPosition(transform()), 1.0f);
        extra.earn += EX_JAR_EARN;
        RefreshExJar();
        view->RecycleProductView(product);
    });
}

void ProductLine::LoseJar(ProductView* product)
{
    if (factoryView)
        factoryView->RecycleProductView(product);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::Awake()
{
    // The parts come first: the listener below is attached to the button they bind.
    BindParts();
    if (btnUpgradeTip)
        btnUpgradeTip->onClick.template AddListener<&ProductLineView::OnBtnUpgradeTipClick>(this);
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::Update()
{
    // RefreshFill reads Info without checking it, and frames can pass before SetData.
    if (Info)
        RefreshFill();
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    // Info of the other line kind throws std::bad_cast. It is set before the refreshes below
    // because they read it.
    Info = &dynamic_cast<LineInfo&>(info);
    factoryView = &view;
    ShowUnlockState();
    MaxProductJarCount = BoxSizeOf(Info->ProductType);
    RefreshRack();
    RefreshExJar();
    // The count lives in the view, so calling SetData again keeps a half-filled box.
    if (productJarBox)
        productJarBox->RefreshItem(productJarCount);
    RefreshBtn();
    // Update moves the fill only while the line works, so an idle line gets its value here.
    if (imgFill)
        imgFill->fillAmount = Info->GetFill();
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::Unlock()
{
    ShowUnlockState();
    PlayUnlockRise(animUnlock);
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
    if (Info)
        extra.Refresh(Info->exJarNumber, Info->exMaxJarNumber, Info->GetExJarDesc());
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
void ProductLineView<LineInfo, Window>::CollectExProduct()
{
    if (!Info || Info->exJarNumber <= 0)
        return;
    extra.Sell(factoryView, transform(), [this] {
        // The model is emptied first, so the refresh shows the cartons after the sale.
        Info->CollectExJar();
        RefreshExJar();
    });
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::AddProductCount()
{
    if (Info)
        Info->AddProductCount();
}

template <class LineInfo, class Window>
float ProductLineView<LineInfo, Window>::ProfitSpeed() const
{
    return Info ? Info->profitSpeed : 1.0f;
}

template <class LineInfo, class Window>
double ProductLineView<LineInfo, Window>::Price() const
{
    return Info ? Info->price : 0.0;
}

template <class LineInfo, class Window>
std::string_view ProductLineView<LineInfo, Window>::ProductName() const
{
    return Info ? model::ToString(Info->ProductType) : std::string_view{};
}

template <class LineInfo, class Window>
void ProductLineView<LineInfo, Window>::RefreshFill()
{
    const bool working = Info->onProcessing;
    if (fillFrame)
        app::Util::SetExpandActive(fillFrame, working);
    // An idle line keeps its last fill amount, which nobody sees because the frame is hidden.
    if (working && imgFill)
        imgFill->fillAmount = Info->GetFill();
}

// The template's bodies are in this source file, so each kind used elsewhere has to be
// instantiated here or it will not link.
template class ProductLineView<model::EggWhiteProductInfo, windows::EggWhiteProcessingWindow>;
template class ProductLineView<model::EggYolkProductInfo, windows::EggYolkProcessingWindow>;

}  // namespace scene
