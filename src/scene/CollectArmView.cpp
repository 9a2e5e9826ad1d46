/*
 * Shows a collect arm and acts out its handling of one chicken at a time. CatchChicken stores the
 * bird and starts CatchRoutine, which grabs it, lets it lay its eggs into the factory view, and
 * hands it to PutChickenDown to be sent out. The member isWorking spans the whole routine, while
 * chicken is cleared earlier, when the bird is put down. SetData has to come first, since the
 * upgrade attributes are read through factoryView.
 */
#include "scene/CollectArmView.h"

#include "app/SoundCues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Animator.h"
#include "model/CollectArmInfo.h"
#include "model/FactoryInfo.h"
#include "model/FactoryMgr.h"
#include "model/UpgradeDataType.h"
#include "scene/Chicken.h"
#include "scene/FactoryView.h"
#include "scene/NodeBindings.h"

namespace scene {

void CollectArmView::Awake()
{
    engine::Transform& root = transform();
    machine = NodeBindings::Object(root, "Arm");
    anim = NodeBindings::Control<engine::Animator>(root, "Arm");
    animUnlock = gameObject->GetComponent<engine::Animator>();
    goLock = NodeBindings::Object(root, "UnlockUI");
    chickenPoint = NodeBindings::Node(root, CHICKEN_POINT_PATH);
    beam = NodeBindings::Node(root, "Arm/Bone028");
    // Kept because each dip starts from and returns to this position, wherever an earlier dip left
    // the beam.
    if (beam)
        beamRest = beam->LocalPosition();
    BindUnlockButton("UnlockUI");
}

void CollectArmView::SetData(model::BaseMachineInfo& info, FactoryView& view)
{
    // The cast to a reference throws std::bad_cast when info is not a collect arm's model.
    Info = &dynamic_cast<model::CollectArmInfo&>(info);
    factoryView = &view;
    ShowState();
    RefreshBtn();
}

void CollectArmView::Unlock()
{
    ShowState();
    PlayUnlockRise(animUnlock);
}

void CollectArmView::ShowState()
{
    ShowUnlockState();
    if (tube && Info)
        tube->gameObject->SetActive(Info->IsUnlock());
}

model::BaseMachineInfo* CollectArmView::MachineInfo() const { return Info; }

}  // namespace scene

namespace scene {

namespace {

constexpr float BEAM_DIP = 0.25f;   // how far the beam drops to reach a chicken on the line

}  // namespace

// The factory's egg collection attribute at its current level.
float CollectArmView::AttributeValue(model::UpgradeDataType type) const
{
    // Without a factory the attributes read as 0, which gives an arm speed of 1 times the boost
    // and no eggs.
    const model::FactoryInfo* factory = factoryView ? factoryView->FactoryInfo : nullptr;
    return factory ? factory->EggCollectUpgradeData(type).GetProfit(0) : 0.0f;
}

void CollectArmView::CatchChicken(Chicken* caught)
{
    if (!caught)
        return;
    // Stored before the routine starts, because CatchRoutine finds its bird only through this
    // member. Whether the arm is idle and unlocked is for the caller to check.
    chicken = caught;
    app::PlayCue(app::Cue::Cluck);
    StartRoutine(CatchRoutine(), "Catch");
}

void CollectArmView::ShowArmDip(float downTime, float upTime)
{
    if (!beam)
        return;
    // A dip still running would compete with the new one for the beam's height, so it is ended and
    // the beam put back at rest first.
    engine::Tweens::KillAll(*beam);
    beam->SetLocalPosition(beamRest);
    // The callback runs after this call has returned, so it captures copies of the pointer, the
    // height and the time.
    engine::Transform* part = beam;
    const engine::Vec3 rest = beamRest;
    engine::Tweens::LocalMoveY(*beam, rest.y - BEAM_DIP, downTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([part, rest, upTime] {
            engine::Tweens::LocalMoveY(*part, rest.y, upTime).SetEase(engine::Ease::InOutQuad);
        });
}

engine::Routine CollectArmView::CatchRoutine()
{
    isWorking = true;
    // An attribute of 0.5 with a boost of 2 gives (0.5 + 1) * 2 = 3. The value is read once, so a
    // boost that changes during the catch takes effect from the next one.
    armSpeed = (AttributeValue(model::UpgradeDataType::ArmWorkingSpeed) + 1.0f)
               * model::FactoryMgr::Instance().boostSpeed;
    if (anim) {
        anim->speed = armSpeed;
        anim->SetTrigger("Catch");
    }
    ShowArmDip(GRAB_TIME * 0.5f / armSpeed, GRAB_TIME * 0.5f / armSpeed);

    if (chicken && chickenPoint) {
        engine::Transform& bird = chicken->transform();
        // The bird becomes a sibling of chickenPoint, so that point's local position, rotation and
        // scale can be used directly as the bird's goal.
        bird.SetParent(chickenPoint->Parent(), true);
        bird.SetLocalScale(chickenPoint->LocalScale());
        chicken->SetCatch();
        engine::Tweens::LocalMove(bird, chickenPoint->LocalPosition(), HOLD_TIME / armSpeed);
        engine::Tweens::LocalRotate(bird, chickenPoint->LocalEulerAngles(), HOLD_TIME / armSpeed);
    }
    // The bird's move takes HOLD_TIME, 0.3 against 0.417 for the grab, so it is in place before
    // laying starts.
    co_await engine::Wait(GRAB_TIME / armSpeed);

    totalProductTime = PRODUCT_TIME / armSpeed;
    if (chicken) {
        if (chicken->anim)
            chicken->anim->speed = armSpeed;
        chicken->SetProduct();
    }
    co_await engine::Wait(PRODUCT_START_TIME / armSpeed);

    // The cast drops the fraction: 2.9 gives 2 eggs. Below 1 the laying loop is skipped and the
    // bird is put down after the start wait.
    eggNumber = static_cast<int>(AttributeValue(model::UpgradeDataType::NumberOfEggs));
    if (eggNumber >= 1) {
        // The clip is sped up so that the eggs share the production time. At arm speed 1, 3 eggs
        // get 1 second each, so the clip plays at 1.133.
        eggSpeed = EGG_CLIP_TIME / (totalProductTime / static_cast<float>(eggNumber));
        if (chicken && chicken->anim)
            chicken->anim->speed = eggSpeed;
    }
    while (eggNumber > 0) {
        // Counted down before the wait, so that the last egg sees 0 left and takes the shorter
        // LAST_EGG_TIME.
        eggNumber -= 1;
        if (factoryView && chicken) {
            const engine::Transform& from = chicken->eggPoint ? *chicken->eggPoint : chicken->transform();
            factoryView->AddEgg(Info ? Info->ID : 0, from.Position());
        }
        co_await engine::Wait((eggNumber > 0 ? EGG_CLIP_TIME : LAST_EGG_TIME) / eggSpeed);
    }

    PutChickenDown();
    co_await engine::Wait(PUT_TIME / armSpeed);
    // The arm becomes idle only after the put-down has played out, not when the bird is released.
    isWorking = false;
}

void CollectArmView::PutChickenDown()
{
    if (anim)
        anim->SetTrigger("Put");
    // Down and up take 0.8 at speed 1, inside the PUT_TIME of 1, so the beam is back at rest
    // before the arm counts as idle.
    ShowArmDip(0.3f / armSpeed, 0.5f / armSpeed);
    if (!chicken)
        return;
    // The member is cleared before the bird is sent off, so the arm no longer refers to a chicken
    // that is leaving.
    Chicken* bird = chicken;
    chicken = nullptr;
    // Laying left the bird's animator at eggSpeed; without this it would walk out at that pace.
    if (bird->anim)
        bird->anim->speed = 1.0f;
    bird->SetCatch();
    engine::Transform& node = bird->transform();
    // Taken off the arm's bones, or the bird would go on following the arm's movement.
    if (factoryView)
        node.SetParent(&factoryView->transform(), true);
    engine::Tweens::Rotate(node, {0.0f, 90.0f, 0.0f}, 0.3f);
    // Arm 5 puts its chickens down one unit further along z than the others.
    const float endZ = transform().Position().z + (Info && Info->ID == 5 ? 1.0f : 0.0f);
    // The random x keeps the birds from landing on exactly the same spot.
    const engine::Vec3 end{engine::Random::Range(-8.58f, -8.0f), 0.22f, endZ};
    const engine::Vec3 from = node.Position();
    const engine::Vec3 mid = (from + end) * 0.5f + engine::Vec3{0.0f, 1.1f, 0.0f};
    bird->Leave({from, mid, end});
}

}  // namespace scene
