/*
 * Takes a chicken through three phases: tweens bring it from the roost to the line, UpdateState
 * moves it along the line frame by frame, and tweens lead it out once an arm has released it.
 * Completion callbacks link the tweened legs. The onLine flag decides whether the per-frame walk
 * may write the position, so it is cleared before an arm takes the chicken. Both ways out end in
 * Recycle, which takes the chicken off the factory view and gives the object to the pool.
 */
#include "scene/Chicken.h"

#include "app/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Animator.h"
#include "model/CollectArmInfo.h"
#include "scene/CollectArmView.h"
#include "scene/FactoryView.h"
#include "scene/NodeBindings.h"

namespace scene {

namespace {

constexpr int PATH_RESOLUTION = 10;

}  // namespace

void Chicken::Awake()
{
    anim = NodeBindings::Control<engine::Animator>(transform(), "animal");
    eggPoint = NodeBindings::Node(transform(), "animal/eggPoint");
}

engine::Vec3 Chicken::EnterPosition() const
{
    // Without an entry point this is the chicken's own position, so Approach sees a distance of 0
    // and takes the straight route.
    return factoryView && factoryView->chickEnterPoint ? factoryView->chickEnterPoint->Position()
                                                        : transform().Position();
}

void Chicken::Trigger(const char* name)
{
    if (anim)
        anim->SetTrigger(name);
}

void Chicken::SetWalk() { Trigger("Walk"); }
void Chicken::SetCatch() { Trigger("Catch"); }
void Chicken::SetProduct() { Trigger("Product"); }

void Chicken::EnterFactory(engine::Transform& startPoint, const std::vector<engine::Vec3>& path, FactoryView& view)
{
    // Set before any movement, because Approach and the line walk find the entry point through it.
    factoryView = &view;
    transform().SetPosition(startPoint.Position());
    transform().SetEulerAngles(startPoint.EulerAngles());
    SetWalk();
    engine::Tweens::MovePath(transform(), path, ENTER_PATH_TIME, engine::PathType::Linear, PATH_RESOLUTION)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Approach(); });
}

// From the end of the roost's path to the line's entry point: straight there when it is close, else first
// along z to the entry's row, then across to it.
void Chicken::Approach()
{
    engine::Transform& self = transform();
    const engine::Vec3 enter = EnterPosition();
    const engine::Vec3 at = self.Position();
    if (engine::Distance(at, enter) < STRAIGHT_APPROACH_DISTANCE) {
        engine::Tweens::LookAt(self, enter, TURN_TIME);
        engine::Tweens::MovePath(self, {at, enter}, engine::Distance(enter, at) / lineSpeed, engine::PathType::Linear,
                                 PATH_RESOLUTION)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { ChangeState(ChickenState::OnLine); });
        return;
    }
    const engine::Vec3 corner{at.x, at.y, enter.z};
    // The duration counts on coming from a larger z: from 4 to a row at -1 at speed 2.5 it is 2
    // seconds.
    engine::Tweens::MoveZ(self, corner.z, (at.z - corner.z) / lineSpeed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, corner, enter] {
            engine::Transform& node = transform();
            engine::Tweens::Rotate(node, {0.0f, 90.0f, 0.0f}, TURN_TIME);
            engine::Tweens::MovePath(node, {corner, enter}, engine::Distance(enter, corner) / lineSpeed,
                                     engine::PathType::Linear, PATH_RESOLUTION)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { ChangeState(ChickenState::OnLine); });
        });
}

void Chicken::ChangeState(ChickenState newState)
{
    state = newState;
    if (state != ChickenState::OnLine)
        return;
    // A pooled chicken may carry values from its last walk, so these start afresh before AimAtArm
    // reads lineIndex.
    curDis = 0.0f;
    lineIndex = 1;
    onLine = true;
    engine::Tweens::Rotate(transform(), {0.0f, 180.0f, 0.0f}, TURN_TIME);
    if (factoryView)
        factoryView->AddChicken(this);
    AimAtArm();
}

// The goal is the arm's row on the line, or the line's far end when there is no such arm.
void Chicken::AimAtArm()
{
    armView = factoryView ? factoryView->GetArmViewByID(lineIndex) : nullptr;
    const float enterZ = EnterPosition().z;
    // z falls along the line, so an entry at -5 and an arm at -11 give 6; without an arm, -5 -
    // (-35) gives 30.
    length = armView ? enterZ - armView->transform().Position().z : enterZ - LINE_END_Z;
}

void Chicken::UpdateState()
{
    if (state != ChickenState::OnLine || !onLine)
        return;
    if (curDis < length) {
        curDis += engine::Time::deltaTime() * lineSpeed;
        const engine::Vec3 enter = EnterPosition();
        transform().SetPosition({enter.x, enter.y, enter.z - curDis});
        return;
    }
    // This is tested once per arm, on reaching it: a busy or locked arm is passed without waiting.
    if (armView && !armView->isWorking && armView->Info && armView->Info->IsUnlock()) {
        // Cleared before the hand-over, or this update would go on writing the position while the
        // arm moves the chicken.
        onLine = false;
        armView->CatchChicken(this);
        return;
    }
    lineIndex += 1;
    // Identifiers 1 to 11 get a try; reaching 12 ends the walk.
    if (lineIndex >= LAST_LINE_INDEX) {
        onLine = false;
        Recycle();
        return;
    }
    // curDis stays: the chicken walks on from where it stands.
    AimAtArm();
}

void Chicken::Leave(std::span<const engine::Vec3> path)
{
    engine::Tweens::MovePath(transform(), path, LEAVE_HOP_TIME, engine::PathType::CatmullRom, PATH_RESOLUTION)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            engine::Transform& node = transform();
            engine::Tweens::Rotate(node, {0.0f, 0.0f, 0.0f}, TURN_TIME);
            SetWalk();
            // From z -10 to 30 at 2 units per second this takes 20 seconds.
            engine::Tweens::MoveZ(node, EXIT_Z, (EXIT_Z - node.Position().z) / EXIT_SPEED)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { Recycle(); });
        });
}

void Chicken::Recycle()
{
    if (factoryView)
        factoryView->RemoveChicken(this);
    app::ObjectPool::Instance().Recycle(gameObject, false);
}

}  // namespace scene
