/*
 * Shows an egg processing machine from the arriving egg to the loaded jar car. AddEgg fills the
 * box or the extra cartons, CatchRoutine takes an egg out and bins its shell, ProcessingRoutine
 * parts white and yolk into their bowls, and AddJar fills a jar box that is baled for its car. Egg
 * and bowl counts live in Info and the Refresh methods draw them; jar and shell counts are kept in
 * the view. Each stage is a separate entry point, so its caller decides when the next one starts.
 */
#include "scene/EggProcessingView.h"

#include "app/CoDelegator.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/EggProcessingInfo.h"
#include "model/FactoryMgr.h"
#include "scene/BoxProxy.h"
#include "scene/CarProxy.h"
#include "scene/FactoryView.h"
#include "scene/MachineParts.h"
#include "scene/NodeBindings.h"
#include "scene/ProductView.h"
#include "tutorial/TutorialMgr.h"
#include "windows/EggProcessingWindow.h"

#include <algorithm>
#include <string>

namespace scene {

namespace {

// Our controllers have no look of their own, so an arm's moving part is also turned towards what it handles.
void TurnArm(engine::Animator* arm, engine::Vec3 towards, float seconds)
{
    if (!arm)
        return;
    // An arm gets a new target at nearly every step, so the previous turn is ended first;
    // otherwise two tweens would drive the same rotation.
    engine::Tweens::KillAll(arm->transform());
    engine::Tweens::LookAt(arm->transform(), towards, seconds).SetEase(engine::Ease::InOutQuad);
}

void RestArm(engine::Animator* arm, float seconds)
{
    if (!arm)
        return;
    engine::Tweens::KillAll(arm->transform());
    // Zero local rotation is the rest pose, whichever way TurnArm left the arm facing.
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
// Added to the extra box's earnings for each egg and also shown on landing, so the amount shown
// matches the amount added.
constexpr double EX_EGG_EARN = 10.0;

}  // namespace

void EggProcessingView::BindEggPlaces()
{
    // Cleared so that binding again does not double the slots. The order of gathering matters: a
    // slot's index is compared with Info->eggNumber when eggs are added, taken and drawn.
    eggList.clear();
    if (engine::Transform* box = NodeBindings::Node(transform(), "Machine/EggBox_1"))
        for (engine::Transform* child : box->Children())
            AppendItems(child, eggList);
    extra.Bind(transform(), "Machine/Eggcartons", "EggBox");
}

void EggProcessingView::BindJarOutput(JarOutput& output, std::string_view kind, std::string_view part,
                                      std::string_view line)
{
    engine::Transform& root = transform();
    const std::string k(kind);
    // The kind is spliced into the node names: "White" gives "Machine/Bowl_White", "WhitePoint",
    // "WhiteJarPoint", "WhitePointEnd", "Machine/Box_EggWhiteJar" and "Machine/WhiteCar". The
    // paths in part and line do not follow that pattern, so they are passed whole.
    output.bowl = NodeBindings::Node(root, "Machine/Bowl_" + k);
    output.jarPoint = NodeBindings::Node(root, k + "Point");
    output.tubeStart = NodeBindings::Node(root, k + "JarPoint");
    output.endPoint = NodeBindings::Node(root, k + "PointEnd");
    output.jarAnim = NodeBindings::Control<engine::Animator>(root, part);
    output.goOutput = NodeBindings::Object(root, line);
    output.jarBox = NodeBindings::Ensure<BoxProxy>(root, "Machine/Box_Egg" + k + "Jar");
    output.car.car = NodeBindings::Ensure<CarProxy>(root, "Machine/" + k + "Car");
}

void EggProcessingView::BindProcessingParts()
{
    engine::Transform& root = transform();
    // Each jar plays the machine part named after the other kind; the scene's parts are wired that way round.
    BindJarOutput(white, "White", "Machine/Machine1", "Machine/Line02/Line02_1");
    BindJarOutput(yolk, "Yolk", "Machine/Machine2", "Machine/Line01/Line01_1");
    // Only the white output sets these steps here; GetOwnBoxPath turns them into two extra points
    // on its tube path.
    white.startStep = 0.5f;
    white.endStep = 0.38f;
    animCatchArm = NodeBindings::Control<engine::Animator>(root, "Machine/ArmEgg/Arm/Arm");
    animYolkArm = NodeBindings::Control<engine::Animator>(root, "Machine/ArmYolk/Arm/Arm");
    ListChildren(white.bowl, eggWhiteList);
    ListChildren(yolk.bowl, eggYolkList);
    ListChildren(NodeBindings::Node(root, "Machine/ashcan/item"), trashShellList);
    productPlate = NodeBindings::Node(root, "Machine/plate");
    eggWhiteAndYolk = NodeBindings::Node(root, "Machine/plate/EggWhiteAndYolk");
    eggWhite = NodeBindings::Node(root, "Machine/plate/EggWhiteAndYolk/eggWhite");
    eggYolk = NodeBindings::Node(root, "Machine/plate/EggWhiteAndYolk/eggYolk");
    startPlate = NodeBindings::Node(root, "Machine/plateProcess");
}

void EggProcessingView::Awake()
{
    engine::Transform& root = transform();
    machine = NodeBindings::Object(root, "Machine");
    animUnlock = NodeBindings::Control<engine::Animator>(root, "Machine");
    goUpgradeTip = NodeBindings::Object(root, "Machine/UpUI");
    btnUpgradeTip = NodeBindings::Control<engine::Button>(root, "Machine/UpUI/Canvas/BtnUp");
    goLock = NodeBindings::Object(root, "NewLineUnlockUI");
    psUpgrade = NodeBindings::Control<engine::ParticleEffect>(root, "Machine/ArmYolk/FX_up");
    enterPoint = NodeBindings::Node(root, "EnterPoint");
    BindEggPlaces();
    BindProcessingParts();
    if (eggWhiteAndYolk)
        eggWhiteAndYolk->gameObject->SetActive(true);
    if (productPlate)
        productPlate->gameObject->SetActive(false);
    BindUnlockButton("NewLineUnlockUI/UnlockUI");
    if (btnUpgradeTip)
        btnUpgradeTip->onClick.AddListener<&EggProcessingView::OnBtnUpgradeTipClick>(this);
}

void EggProcessingView::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    // The cast throws std::bad_cast for another kind of model. Info has to be set before the calls
    // below, since the Refresh methods for eggs and bowls return at once without it.
    Info = &dynamic_cast<model::EggProcessingInfo&>(info);
    factoryView = &view;
    ShowUnlockState();
    Fire(animCatchArm, "Idle");
    Fire(animYolkArm, "Idle");
    RefreshEgg();
    RefreshExEgg();
    RefreshBowl();
    for (const JarOutput* output : {&white, &yolk})
        if (output->jarBox)
            output->jarBox->RefreshItem(output->jarCount);
    white.car.Refresh();
    yolk.car.Refresh();
    RefreshBtn();
    RefreshTrash();
}

void EggProcessingView::Unlock()
{
    ShowUnlockState();
    PlayUnlockRise(animUnlock);
}

model::BaseMachineInfo* EggProcessingView::MachineInfo() const { return Info; }

void EggProcessingView::RefreshUpgradeTip()
{
    if (goUpgradeTip && Info)
        goUpgradeTip->SetActive(Info->CanUpgrade());
}

namespace {

// A machine's own jar output shows while the hall of its kind is not bought; its car goes with its box.
void ShowOwnOutput(EggProcessingView::JarOutput& output, bool hallOpen)
{
    app::Util::SetExpandActive(output.goOutput, !hallOpen);
    if (output.jarBox)
        output.jarBox->gameObject->SetActive(!hallOpen);
    // The car copies the box's own active flag; without a box it is left as it is.
    if (output.car.car && output.jarBox)
        output.car.car->gameObject->SetActive(output.jarBox->gameObject->ActiveSelf());
}

}  // namespace

void EggProcessingView::SetOutput(bool whiteUnlock, bool yolkUnlock)
{
    ShowOwnOutput(white, whiteUnlock);
    ShowOwnOutput(yolk, yolkUnlock);
}

void EggProcessingView::OnBtnUpgradeTipClick()
{
    if (!Info)
        return;
    if (auto* window = windows::EggProcessingWindow::Instance())
        window->OpenWindow(*Info, psUpgrade);
}

ItemPath EggProcessingView::GetEnterPath(engine::Vec3 startPos) const
{
    const engine::Vec3 end = enterPoint ? enterPoint->Position() : startPos;
    // Machine 1 gets a straight path. The others first move in y and z at the starting x, then
    // along x only: from (2, 0, 5) to (6, 1, 9) the corner is (2, 1, 9). Without an enter point
    // the end equals the start.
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
        // The model counts the egg at take-off, so the next egg is judged against the new count
        // while this one is still in the air.
        Info->AddEgg();
        // With eggNumber at 3 after the call, the egg flies to slot 2. The clamp sends it to the
        // last slot when the model counts more eggs than there are slots.
        const size_t slot = static_cast<size_t>(std::clamp(Info->eggNumber - 1, 0, static_cast<int>(eggList.size()) - 1));
        egg->ToTarget({egg->transform().Position(), eggList[slot]->transform.Position()}, [this, view, egg] {
            view->RecycleProductView(egg);
            RefreshEgg();
        });
        return;
    }
    // Reached only when the box takes no more eggs. The earnings are added at take-off, but the
    // amount and the new count are shown on landing.
    if (Info->CanAddExEgg() && extra.HasPlaces()) {
        Info->AddExEgg();
        extra.earn += EX_EGG_EARN;
        extra.FlyIn(*egg, Info->exEggNumber, [this, view, egg] {
            RefreshExEgg();
            view->ShowEarn(EX_EGG_EARN, extra.EarnPosition(transform()), 1.0f);
            view->RecycleProductView(egg);
            // The tutorial is refreshed only up to and including its CollectBox step.
            if (tutorial::TutorialMgr::Instance().TutorialID() <= static_cast<int>(tutorial::TutorialType::CollectBox))
                view->RefreshTutorial();
        });
        return;
    }
    // Neither place has room, so the egg goes back uncounted.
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
    extra.Refresh(Info->exEggNumber, Info->exMaxEggNumber, Info->GetExEggDesc());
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
    // A profitSpeed of 1.5 with a boost of 2 gives 3, so a step of 0.9 seconds takes 0.3. Without
    // a model the boost alone counts.
    return (Info ? Info->profitSpeed : 1.0f) * model::FactoryMgr::Instance().boostSpeed;
}

void EggProcessingView::CatchEgg() { StartRoutine(CatchRoutine(), "CatchEgg"); }

engine::Routine EggProcessingView::CatchRoutine()
{
    // Read once, so the steps of one run keep the same pace even if the boost changes on the way.
    const float speed = WorkSpeed();
    if (animCatchArm)
        animCatchArm->speed = speed;
    Fire(animCatchArm, "Catch");
    // The egg taken is the one in the first slot past what the box still holds.
    const size_t taken = Info ? static_cast<size_t>(std::max(Info->eggNumber, 0)) : 0;
    // With 4 eggs left the arm aims at slot 4, the fifth. This relies on the model having given up
    // the egg before the routine starts; a count past the last slot skips the turn.
    if (taken < eggList.size())
        TurnArm(animCatchArm, eggList[taken]->transform.Position(), CATCH_TIME / speed);
    co_await engine::Wait(CATCH_TIME / speed);

    // Redrawn only now, so the egg stays visible in its slot until the arm has reached it.
    RefreshEgg();
    TurnArm(animCatchArm, PositionOf(startPlate), TAKE_OUT_TIME / speed);
    co_await engine::Wait(TAKE_OUT_TIME / speed);

    Fire(animCatchArm, "PutShell");
    // The turn takes half the step, which leaves the other half for dropping the shell over the
    // can.
    if (!trashShellList.empty())
        TurnArm(animCatchArm, trashShellList.front()->transform.Position(), PUT_SHELL_TIME * 0.5f / speed);
    co_await engine::Wait(PUT_SHELL_TIME / speed);

    // The trash can fills up to its shell count and then stays full.
    if (trashCount < static_cast<int>(trashShellList.size()))
        trashCount += 1;
    RefreshTrash();
    RestArm(animCatchArm, PUT_SHELL_TIME * 0.5f / speed);
}

ItemPath EggProcessingView::GetPlatePath() const
{
    const engine::Vec3 start = PositionOf(startPlate);
    // The plate first slides 2.624 units along x, then heads for the place where ProcessingRoutine
    // shows the fixed plate.
    return {start, start + engine::Vec3{2.624f, 0.0f, 0.0f}, PositionOf(productPlate)};
}

void EggProcessingView::AddPlate(ProductView* arrived)
{
    if (!arrived)
        return;
    // Only one plate waits at a time. A second one is recycled without being reported to the
    // model.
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
        // The previous run moved the egg white to its bowl and hid the yolk, so both are restored
        // before the plate is shown again.
        eggWhite->SetLocalPosition(eggWhiteLocalPos);
        eggWhite->gameObject->SetActive(true);
    }
    if (eggYolk)
        eggYolk->gameObject->SetActive(true);
    if (eggWhiteAndYolk)
        eggWhiteAndYolk->gameObject->SetActive(true);
    if (productPlate) {
        // The shrink at the end of a run is not awaited in full and can still be going when the
        // next run starts. It is ended and the scale reset, or the plate would go on vanishing.
        engine::Tweens::KillAll(*productPlate);
        productPlate->SetLocalScale({1.0f, 1.0f, 1.0f});
        productPlate->gameObject->SetActive(true);
    }
    co_await engine::Wait(YOLK_CATCH_TIME / speed);

    // The fixed plate is now in view at the same place, so the delivered one can go. Clearing the
    // pointer lets AddPlate accept the next.
    if (plate) {
        if (factoryView)
            factoryView->RecycleProductView(plate);
        plate = nullptr;
    }
    Fire(animYolkArm, "YolkPut");
    if (eggYolk)
        eggYolk->gameObject->SetActive(false);
    TurnArm(animYolkArm, PositionOf(yolk.bowl), YOLK_PUT_TIME / speed);
    // The white flies to the second item of its bowl, index 1, so the list needs at least two
    // entries.
    if (eggWhite && eggWhiteList.size() >= 2) {
        const engine::Vec3 from = eggWhite->Position();
        const engine::Vec3 to = eggWhiteList[1]->transform.Position();
        engine::Tweens::MovePath(*eggWhite, {from, (from + to) * 0.5f + engine::Vec3{0.0f, 0.5f, 0.0f}, to},
                                 YOLK_PUT_TIME / speed, engine::PathType::Linear, 10);
    }
    co_await engine::Wait(YOLK_PUT_TIME / speed);

    // This time is not divided by the speed: the plate takes 0.3 seconds to shrink at any pace.
    if (productPlate)
        engine::Tweens::Scale(*productPlate, 0.0f, PLATE_SHRINK_TIME);
    Fire(animYolkArm, "Idle");
    RestArm(animYolkArm, PLATE_SHRINK_TIME);
    if (eggWhiteAndYolk)
        app::Util::SetExpandActive(eggWhiteAndYolk->gameObject, false);
    RefreshBowl();
    co_await engine::Wait(BOWL_FILL_TIME / speed);

    // The bowls were drawn just before this with the counts as they stood; the check may change
    // them, so they are drawn again afterwards.
    if (Info)
        Info->CheckWhiteAndYolk();
    RefreshBowl();
}

ItemPath EggProcessingView::GetBowlPath(const JarOutput& output) const
{
    const engine::Vec3 bowl = PositionOf(output.bowl);
    const engine::Vec3 end = PositionOf(output.jarPoint);
    // The corner keeps the bowl's x and takes the end's y and z, so the last stretch runs along x
    // only.
    return {bowl, {bowl.x, end.y, end.z}, end};
}

ItemPath EggProcessingView::GetOwnBoxPath(const JarOutput& output) const
{
    const engine::Vec3 start = PositionOf(output.tubeStart);
    const engine::Vec3 end = PositionOf(output.endPoint);
    // Two zero steps give a straight line. With the white steps, a tube from x 0 to x 5 gets
    // points at x 0, 0.5, 4.62 and 5.
    if (output.startStep == 0.0f && output.endStep == 0.0f)
        return {start, end};
    return {start, start + engine::Vec3{1.0f, 0.0f, 0.0f} * output.startStep,
            end + engine::Vec3{-1.0f, 0.0f, 0.0f} * output.endStep, end};
}

void EggProcessingView::PlayJarAnim(const JarOutput& output) { Fire(output.jarAnim, "Act"); }

void EggProcessingView::AddJar(JarOutput& output)
{
    output.jarCount += 1;
    BoxProxy* box = output.jarBox;
    if (!box)
        return;
    // With a maximum of 4, jars 1 to 3 are added as items; the fourth resets the count to 0, loads
    // the car and bales the box, and the refresh below then hides the jars.
    if (output.jarCount < output.maxJarCount) {
        box->AddItem();
    } else {
        // A full box whose car is away keeps counting; the first jar after the car is back empties it.
        if (!output.car.CanLoad())
            return;
        output.jarCount = 0;
        // The box's transform serves as the starting pose of the carton's flight to the car.
        output.car.Load(box->transform());
        box->Bale();
    }
    box->RefreshItem(output.jarCount);
}

void EggProcessingView::CollectExProduct()
{
    if (!Info || Info->exEggNumber <= 0)
        return;
    // The model is emptied in the callback, not here, so the extra count stands until Sell runs
    // it. The callback uses Info without a test and relies on the check above.
    extra.Sell(factoryView, transform(), [this] {
        Info->CollectExEgg();
        RefreshExEgg();
    });
}

}  // namespace scene
