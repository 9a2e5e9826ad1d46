/*
 * Ties one factory's model to its scene: Awake finds the machine views and fixed nodes, and
 * SetData then hands each view its model entry. Purchases come in through UnlockMachine, and
 * RefreshConnect derives from the model which machines, belts, boxes and cars stand and how far
 * the camera may pan. Eggs from the collect arms run through the tube, then either on to the
 * processing machines or, while the first of those is not bought, into the factory's own box for
 * coins. Products and earn texts are drawn from the object pool, and products go back to it when
 * they are done.
 */
#include "scene/FactoryView.h"

#include "app/ObjectPool.h"
#include "app/SoundCues.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BaseMachineView.h"
#include "scene/BoxProxy.h"
#include "scene/CameraHooks.h"
#include "scene/CarProxy.h"
#include "scene/CollectArmView.h"
#include "scene/EggProcessingView.h"
#include "scene/EggWhiteProductView.h"
#include "scene/EggYolkProductView.h"
#include "scene/FxEarnProxy.h"
#include "scene/HenRoostView.h"
#include "scene/MachineParts.h"
#include "scene/NodeBindings.h"
#include "scene/OnScreen.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialProxy.h"
#include "ui/WindowMgr.h"
#include "windows/EggCollectionWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scene {

namespace {

using model::EggWhiteProductType;
using model::EggYolkProductType;

template <class View>
View* BindView(engine::Transform* parent, const std::string& childName)
{
    // A missing parent node gives null instead of a failure, so the loops in BindMachineViews
    // simply leave that machine out of the maps.
    return parent ? NodeBindings::Ensure<View>(*parent, childName) : nullptr;
}

// Shown exactly when there is no next machine of the kind to buy or `key` is at most the next one's.
template <class Key>
bool ShownBeside(const model::BaseMachineInfo* next, Key key)
{
    // With machine 3 as the next one to buy, keys 1 to 3 are shown, the third as the one on offer,
    // and 4 upwards stay hidden.
    return !next || next->ID >= static_cast<int>(key);
}

}  // namespace

// Fills in what differs between the two halls, so that the hall code can be shared. The node and
// pool names must match the scene and the pool exactly, as they are looked up by string.
FactoryView::FactoryView()
{
    white.kind = "egg white";
    white.jarName = "EggWhiteJar";
    white.bowlName = "Bowl_White";
    white.batchName = "jarbox_3whitelv";
    // A pointer to member: code that holds only a hall can pick the matching jar output of
    // whichever processing machine it is dealing with, without asking if it is white or yolk.
    white.output = &EggProcessingView::white;
    // The line types are kept as plain integers, the same keys that BindMachineViews uses for the
    // hall's lines, so both halls can be walked by one piece of code despite their different
    // enums.
    white.firstLine = white.lineIndex = static_cast<int>(EggWhiteProductType::ProteinPowder);
    white.lastLine = static_cast<int>(EggWhiteProductType::ProteinBar);
    yolk.kind = "egg yolk";
    yolk.jarName = "EggYolkJar";
    yolk.bowlName = "Bowl_Yolk";
    yolk.batchName = "jarbox_3yolklv";
    yolk.output = &EggProcessingView::yolk;
    yolk.packFromLineNode = true;
    yolk.firstLine = yolk.lineIndex = static_cast<int>(EggYolkProductType::Mayonnaise);
    yolk.lastLine = static_cast<int>(EggYolkProductType::Cookie);
}

void FactoryView::Awake()
{
    BindMachineViews();
    BindNodes();
    if (btnUpgradeTip)
        btnUpgradeTip->onClick.AddListener<&FactoryView::OnBtnUpgradeTipClick>(this);
}

// Fills one map per kind of machine, numbered kinds by their ID from 1 and product lines by their
// type. A machine that is not found gets no entry, which is why later code looks views up with a
// null check.
void FactoryView::BindMachineViews()
{
    engine::Transform& root = transform();
    engine::Transform* roosts = NodeBindings::Node(root, "EggCollect/HenRoost");
    for (int i = 1; i <= henRoostNumber; ++i)
        if (HenRoostView* view = BindView<HenRoostView>(roosts, "Henroost_" + std::to_string(i)))
            henRoostViewDic[i] = view;
    engine::Transform* arms = NodeBindings::Node(root, "EggCollect/Arms");
    engine::Transform* tubeHead = NodeBindings::Node(root, "EggCollect/Tube_head");
    for (int i = 1; i <= collectArmNumber; ++i)
        if (CollectArmView* view = BindView<CollectArmView>(arms, "Arm_" + std::to_string(i))) {
            // Arm i is paired with the tube's place i, so the numbering of both node groups has to
            // stay in step.
            view->tube = tubeHead ? NodeBindings::Node(*tubeHead, "EggPlace_" + std::to_string(i)) : nullptr;
            collectArmViewDic[i] = view;
        }
    engine::Transform* processing = NodeBindings::Node(root, "EggProcessing");
    for (int i = 1; i <= eggProcessingNumber; ++i)
        if (EggProcessingView* view = BindView<EggProcessingView>(processing, "EggProgress" + std::to_string(i)))
            eggProcessingViewDic[i] = view;
    engine::Transform* whites = NodeBindings::Node(root, "EggWhiteProcessing/EggWhiteProducts");
    for (const EggWhiteProductType type : model::ALL_EGG_WHITE_PRODUCT_TYPES)
        if (EggWhiteProductView* view = BindView<EggWhiteProductView>(whites, std::string(model::ToString(type)))) {
            eggWhiteViewDic[type] = view;
            white.lines[static_cast<int>(type)] = view;
            // The line keeps the address of this factory's hall member and reads the hall's middle
            // point through it when a jar path is asked for. That is why BindNodes may fill in the
            // hall's nodes afterwards.
            view->hall = &white;
        }
    engine::Transform* yolks = NodeBindings::Node(root, "EggYolkProcessing/EggYolkProducts");
    for (const EggYolkProductType type : model::ALL_EGG_YOLK_PRODUCT_TYPES)
        if (EggYolkProductView* view = BindView<EggYolkProductView>(yolks, std::string(model::ToString(type)))) {
            eggYolkViewDic[type] = view;
            yolk.lines[static_cast<int>(type)] = view;
            view->hall = &yolk;
        }
}

// Looks up the nodes that belong to the factory as a whole. They may be absent, and the methods
// that use them test for null at the point of use or rely on an earlier test.
void FactoryView::BindNodes()
{
    engine::Transform& root = transform();
    goEggProcessingConnect = NodeBindings::Object(root, "EggProcessing/Machine1");
    goUpgradeTip = NodeBindings::Object(root, "EggCollect/UpUI");
    btnUpgradeTip = NodeBindings::Control<engine::Button>(root, "EggCollect/UpUI/Canvas/BtnUp");
    chickEnterPoint = NodeBindings::Node(root, "EggCollect/EnterPoint");
    tubeEndPoint = NodeBindings::Node(root, "EggCollect/EggTubeEnd");
    outPoint = NodeBindings::Node(root, "EggCollect/OutPoint");
    eggProcessingEnterPoint = NodeBindings::Node(root, "EggProcessing/EnterPoint");
    eggBox = NodeBindings::Control<BoxProxy>(root, "EggCollect/Box_Eggs");
    eggCar.car = NodeBindings::Ensure<CarProxy>(root, "Car");
    BindHall(white, "EggWhiteProcessing", "EggWhiteProducts/ProteinPowder");
    BindHall(yolk, "EggYolkProcessing", "EggYolkProducts/Mayonnaise");
    trTutorial = NodeBindings::Node(root, "Tutorial");
    tutorialProxy = NodeBindings::Control<tutorial::TutorialProxy>(root, "Tutorial/ClickUI");
    psEggCollectionUpgrade = NodeBindings::Control<engine::ParticleEffect>(root, "EggCollect/Tube_head/FX_up");
}

// Both halls have the same node layout below their own root, so `name` alone selects the hall.
// `firstLine` is the path of its first product line below that root, needed only for the feed
// belt.
void FactoryView::BindHall(ProductHall& hall, const std::string& name, std::string_view firstLine)
{
    engine::Transform& root = transform();
    hall.door = NodeBindings::Object(root, name + "/TubeAndDoor");
    hall.firstLineFeed = NodeBindings::Object(root, name + "/" + std::string(firstLine) + "/Machine/Line1");
    hall.tubePoint = NodeBindings::Node(root, name + "/TubePoint");
    hall.tubeEndPoint = NodeBindings::Node(root, name + "/EnterPoint");
    hall.midPoint = NodeBindings::Node(root, name + "/MidPoint");
    hall.car.car = NodeBindings::Ensure<CarProxy>(root, name + "/Car");
}

// Needs the maps from Awake. A model entry without a view is skipped. The three refreshes come
// last because they work on the views and the model together, and the tutorial one reads the Info
// held by the processing views.
void FactoryView::SetData(model::FactoryInfo& factoryInfo)
{
    FactoryInfo = &factoryInfo;
    for (auto& [id, info] : factoryInfo.HenRoostDic())
        if (HenRoostView* view = ViewOrNull(henRoostViewDic, id))
            view->SetData(info, *this);
    for (auto& [id, info] : factoryInfo.CollectArmDic())
        if (CollectArmView* view = ViewOrNull(collectArmViewDic, id))
            view->SetData(info, *this);
    for (auto& [id, info] : factoryInfo.EggProcessingDic())
        if (EggProcessingView* view = ViewOrNull(eggProcessingViewDic, id))
            view->SetData(info, *this);
    // The view is found by the product type stored in the entry itself, not by the dictionary key.
    for (auto& [type, info] : factoryInfo.EggWhiteDic())
        if (EggWhiteProductView* view = ViewOrNull(eggWhiteViewDic, info.ProductType))
            view->SetData(info, *this);
    for (auto& [type, info] : factoryInfo.EggYolkDic())
        if (EggYolkProductView* view = ViewOrNull(eggYolkViewDic, info.ProductType))
            view->SetData(info, *this);
    RefreshConnect();
    RefreshUpgradeTip();
    RefreshTutorial();
}

// The model must already count the machine as bought, since RefreshConnect reads the unlock state
// from there. An ID without a view still refreshes the rest of the factory, but nothing is raised
// or centred.
void FactoryView::UnlockMachine(model::MachineType machineType, int machineID)
{
    BaseMachineView* view = nullptr;
    switch (machineType) {
    case model::MachineType::HenRoost: view = ViewOrNull(henRoostViewDic, machineID); break;
    case model::MachineType::CollectArm: view = ViewOrNull(collectArmViewDic, machineID); break;
    case model::MachineType::EggProcessing: view = ViewOrNull(eggProcessingViewDic, machineID); break;
    case model::MachineType::EggWhiteProduct:
        view = ViewOrNull(eggWhiteViewDic, static_cast<EggWhiteProductType>(machineID));
        break;
    case model::MachineType::EggYolkProduct:
        view = ViewOrNull(eggYolkViewDic, static_cast<EggYolkProductType>(machineID));
        break;
    }
    if (view)
        view->Unlock();
    // Has to come before centring: it sets the camera's pan area, and a machine in a newly opened
    // hall could lie outside the old one.
    RefreshConnect();
    if (view)
        CentreIfOffCentre(*view);
}

// A machine bought near an edge, or under the window its purchase opened, comes to the middle of the screen,
// so that its rise is seen there. The pan area is the one the purchase has just opened.
void FactoryView::CentreIfOffCentre(const BaseMachineView& bought)
{
    const engine::Camera* camera = engine::Camera::Main();
    const auto rect = camera ? MachineScreenRect(*camera, bought) : std::nullopt;
    if (!rect)
        return;
    const float width = static_cast<float>(engine::Platform().screenWidth);
    const float height = static_cast<float>(engine::Platform().screenHeight);
    const engine::Vec2 c = rect->Center();
    // Two separate tests: a large machine may have its centre near the middle and still stick out
    // over an edge, and a small one may be fully visible but far to the side.
    const bool wholeOnScreen = rect->x >= 0.0f && rect->y >= 0.0f && rect->x + rect->width <= width &&
                               rect->y + rect->height <= height;
    // The share is measured from the middle to either side: if it were 0.2 on a screen 1000 wide,
    // a centre between 300 and 700 would count as near enough. Both axes have to pass.
    const bool nearMiddle = std::abs(c.x - width / 2) <= width * OFF_CENTRE_SHARE &&
                            std::abs(c.y - height / 2) <= height * OFF_CENTRE_SHARE;
    // Any point seen at the middle of the machine's rectangle will do: the camera is orthographic.
    if (!wholeOnScreen || !nearMiddle)
        SceneCamera().GlideToCentre(camera->ScreenToWorldPoint({c.x, c.y, 10.0f}));
}

namespace {

// A hall's door and car stand while its first line is bought; the first line's feed belt shows until the second.
void ShowHall(ProductHall& hall, bool firstLineOpen, bool secondLineOpen)
{
    if (hall.door)
        hall.door->SetActive(firstLineOpen);
    if (hall.firstLineFeed)
        hall.firstLineFeed->SetActive(!secondLineOpen);
    if (hall.car.car)
        hall.car.car->gameObject->SetActive(firstLineOpen);
}

}  // namespace

// Brings the scene in line with the purchases in the model. It sets states outright instead of
// toggling them, so it can be repeated at will; before SetData it does nothing. The dictionaries
// must contain processing machine 1 and the first two lines of both halls.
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
    // The factory's own egg box and car are the opposite of the processing connection: once the
    // first processing machine is bought, eggs go there and these two disappear.
    if (eggBox)
        eggBox->gameObject->SetActive(!processingOpen);
    if (eggCar.car)
        eggCar.car->gameObject->SetActive(!processingOpen);
    ShowHall(white, whiteOpen, info.EggWhiteDic().at(EggWhiteProductType::Mask).IsUnlock());
    ShowHall(yolk, yolkOpen, info.EggYolkDic().at(EggYolkProductType::EggTart).IsUnlock());

    RefreshMachineVisibility();

    // The counts and cars are refreshed after the objects have been switched on or off, so they
    // act on the final state.
    RefreshEgg();
    eggCar.Refresh();
    white.car.Refresh();
    yolk.car.Refresh();

    const bool connectActive = goEggProcessingConnect && goEggProcessingConnect->ActiveSelf();
    // The area grows with progress: 1 without the processing connection, 2 with it, 3 once the
    // white hall is open too. The connection is read back from its node, so without that node the
    // area stays 1.
    SceneCamera().RefreshArea(!connectActive ? 1 : (!white.IsOpen() ? 2 : 3));
}

// Shows the bought machines of each kind plus the next one on offer. It uses the model without a
// test, so the caller must have made sure that FactoryInfo is set, as RefreshConnect does.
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
        // Tells the machine which halls are open, so it can choose between its own jar box and the
        // tube for each kind of jar.
        view->SetOutput(whiteOpen, yolkOpen);
    }
    const model::BaseMachineInfo* nextWhite = info.GetLastEggWhiteProduct(false);
    for (auto& [key, view] : eggWhiteViewDic)
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextWhite, key) && processingOpen);
    const model::BaseMachineInfo* nextYolk = info.GetLastEggYolkProduct(false);
    // Yolk lines need more than their place in the sequence: they stay hidden until the last white
    // line, the Protein Bar, is bought as well.
    for (auto& [key, view] : eggYolkViewDic)
        app::Util::SetExpandActive(view->gameObject, ShownBeside(nextYolk, key) && processingOpen && proteinBarOpen);
}

// Roosts and arms have only their buttons refreshed here, because their upgrades are announced by
// the single tip of the egg collection, which asks the factory model.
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

// A raised storage limit changes how many cartons are needed and whether the store still counts as
// full, so the extra stores of that kind are redrawn. Other upgrade types change nothing here.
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
    // Hidden first, so the hint goes away when no machine has extra eggs left. Otherwise the loop
    // places it at the first machine that has some and stops, as there is only one hint to show.
    trTutorial->gameObject->SetActive(false);
    for (auto& [key, view] : eggProcessingViewDic) {
        if (!view->Info || view->Info->exEggNumber <= 0 || !view->animEx)
            continue;
        // Moved before it is switched on, so it does not appear at its previous place.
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

// Takes a product from the pool and lists it as in use. The result is null if the pool has nothing
// to give. Whoever takes one must end its trip with RecycleProductView, which removes it from the
// list.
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
    // Taken off the list before it goes back, so the list does not keep a product that the pool
    // may hand out again.
    std::erase(productViews, product);
    app::ObjectPool::Instance().Recycle(product->gameObject, false);
}

void FactoryView::AddEgg(int /*armID*/, engine::Vec3 pos)
{
    ProductView* egg = GetProductView("Egg");
    if (!egg || !tubeEndPoint || !outPoint)
        return;
    egg->transform().SetPosition(pos);
    app::PlayCue(app::Cue::Egg);
    const engine::Vec3 tubeEnd = tubeEndPoint->Position();
    // The egg first moves to the tube's x and y while keeping its own z, then along z to the
    // tube's end, then to the out point. From (1, 2, 5) with the tube's end at (4, 3, 0), the
    // corner is (4, 3, 5).
    const ItemPath path{pos, {tubeEnd.x, tubeEnd.y, pos.z}, tubeEnd, outPoint->Position()};
    const auto& tutorials = tutorial::TutorialMgr::Instance();
    // Only one egg is followed at a time: while the camera is already following, later eggs leave
    // it alone. The follow is ended in ReachEggProcessing when an egg comes out at the box.
    if (tutorials.InTutorial(tutorial::TutorialType::CameraFollw) && !SceneCamera().IsFollow())
        SceneCamera().FollowTarget(egg->transform(), path[1]);
    egg->ToTarget(path, [this, egg] { ReachEggProcessing(egg); });
}

// The fork at the out point, decided when the egg arrives and not when it sets off, so an egg
// already in the tube during the purchase still takes the new way.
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
    // The coins are paid here, before the egg lands, so they do not depend on there being room in
    // the box. The text rises 0.5 to 1.5 to the right of the out point, spread so that texts in
    // quick succession overlap less.
    AddCoin(EGG_EARN, out + engine::Vec3::Right() + engine::Vec3::Right() * r);
    const engine::Vec3 boxTop = eggBox ? eggBox->transform().Position() + engine::Vec3{0.0f, 0.3f, 0.0f} : out;
    // The middle point is lifted above the straight line to make a hop. With the out point at
    // height 1 and the box at 0, the target is 0.3, the halfway height 0.65 and the top point
    // 0.95.
    const engine::Vec3 mid = (out + boxTop) * 0.5f + engine::Vec3{0.0f, 0.3f, 0.0f};
    egg->ToTarget({out, mid, boxTop}, [this, egg] {
        AddBoxEgg();
        RecycleProductView(egg);
    });
}

void FactoryView::AddBoxEgg()
{
    // The box can be hidden by a purchase while an egg is still flying to it; such an egg is not
    // counted, and its view is recycled by the caller all the same.
    if (!eggBox || !eggBox->gameObject->ActiveSelf())
        return;
    eggCount += 1;
    // Compared with >= because the count can pass the maximum: while the car cannot load, eggs
    // keep counting and each new one tries the baling again.
    if (eggCount >= MaxEggCount) {
        BaleEggBox();
        return;
    }
    RefreshEgg();
    eggBox->AddItem();
}

void FactoryView::BaleEggBox()
{
    if (!eggCar.CanLoad())
        return;
    // The whole count goes with this load, including eggs beyond the maximum. It is cleared before
    // RefreshEgg so that the box is drawn empty.
    eggCount = 0;
    eggBox->Bale();
    eggCar.Load(eggBox->transform());
    RefreshEgg();
}

// The text gets the plain earn and the multiplier separately, while the model is credited with
// their product: an earn of 5 at a multiplier of 2 adds 10 coins.
void FactoryView::AddCoin(double earn, engine::Vec3 pos)
{
    const float incomeBoostMul = model::FactoryMgr::Instance().incomeBoostMul;
    ShowEarn(earn, pos, 1.0f, incomeBoostMul);
    if (FactoryInfo)
        FactoryInfo->SetCoin(FactoryInfo->Coin() + incomeBoostMul * earn);
}

// Only displays an amount and credits nothing itself, so callers such as AddCoin and
// ExtraStore::Sell book the money on their own.
void FactoryView::ShowEarn(double earn, engine::Vec3 pos, float scale, float creditMultiplier)
{
    engine::GameObject* go = app::ObjectPool::Instance().Get("Particle", "coinCount", &transform(), false);
    if (!go)
        return;
    FxEarnProxy* fx = app::Util::AddMissingComponent<FxEarnProxy>(go);
    app::Util::SetScale(go->transform, scale);
    go->transform.SetPosition(pos);
    fx->SetData(earn, creditMultiplier);
}

std::array<size_t, 5> FactoryView::MachineMapSizes() const
{
    return {eggProcessingViewDic.size(), eggWhiteViewDic.size(), eggYolkViewDic.size(), henRoostViewDic.size(),
            collectArmViewDic.size()};
}

const std::vector<BaseMachineView*>& FactoryView::UnlockSearchOrder() const
{
    const std::array<size_t, 5> sizes = MachineMapSizes();
    // The list is rebuilt only when the size of a map has changed. This relies on views being
    // added under new keys, as BindMachineViews does; a view swapped under an existing key would
    // not change the sizes.
    if (sizes == unlockSearchSizes)
        return unlockSearchOrder;
    unlockSearchSizes = sizes;
    unlockSearchOrder.clear();
    const auto append = [this](const auto& views) {
        for (const auto& [key, view] : views)
            unlockSearchOrder.push_back(view);
    };
    // The order is a priority, since the search stops at the first match: an affordable processing
    // machine is pointed out before an affordable product line, and roosts and arms come last.
    append(eggProcessingViewDic);
    append(eggWhiteViewDic);
    append(eggYolkViewDic);
    append(henRoostViewDic);
    append(collectArmViewDic);
    return unlockSearchOrder;
}

// Gives the screen position of the first machine in search order that this gold can unlock. Zero
// stands for nothing to point at, which covers both no affordable machine and no main camera.
engine::Vec3 FactoryView::GetCanUnlockMachinePos() const
{
    // Asked every frame by the main window's tip: the gold is read once for all the machines.
    const double gold = model::CurrencyMgr::Instance().Gold();
    for (const BaseMachineView* view : UnlockSearchOrder())
        if (const model::BaseMachineInfo* info = view->MachineInfo(); info && info->CanUnlockWith(gold)) {
            const engine::Camera* camera = engine::Camera::Main();
            return camera ? camera->WorldToScreenPoint(view->transform().Position()) : engine::Vec3::Zero();
        }
    return engine::Vec3::Zero();
}

void FactoryView::ShowEggCollectionEffect()
{
    if (psEggCollectionUpgrade)
        psEggCollectionUpgrade->Play();
}

void FactoryView::OnBtnUpgradeTipClick() { ui::WindowMgr::Instance().OpenWindow<windows::EggCollectionWindow>(); }

}  // namespace scene
