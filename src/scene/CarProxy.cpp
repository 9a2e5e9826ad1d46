/*
 * Puts cartons onto a delivery car and drives its sale trip. Awake records each place's resting
 * pose, AddBox flies a carton back to that pose, and Sale takes the car out, hides the cartons at
 * the far end and returns it to where it started. The flag canAddBox is false for the trip, but
 * AddBox does not test it, so callers have to.
 */
#include "scene/CarProxy.h"

#include "app/CoDelegator.h"
#include "app/SoundCues.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "scene/NodeBindings.h"

#include <algorithm>

namespace scene {

namespace {

constexpr float EXIT_SPEED = 5.0f;   // world units per second on the straight stretches

}  // namespace

void CarProxy::Awake()
{
    // The three lists run in parallel, one index per place; clearing them keeps a repeated Awake
    // from adding the places twice.
    boxList.clear();
    localPosList.clear();
    localEulList.clear();
    engine::Transform* boxes = NodeBindings::Node(transform(), "Box");
    if (!boxes)
        return;
    for (engine::Transform* place : boxes->Children()) {
        boxList.push_back(place->gameObject);
        localPosList.push_back(place->LocalPosition());
        localEulList.push_back(place->LocalEulerAngles());
    }
}

void CarProxy::RefreshBox(int number)
{
    for (size_t i = 0; i < boxList.size(); ++i)
        boxList[i]->SetActive(static_cast<int>(i) < number);
}

void CarProxy::AddBox(engine::Vec3 startPos, engine::Vec3 eul, int id)
{
    if (boxList.empty())
        return;
    // With 4 places an id of 6 becomes 3 and an id of -1 becomes 0.
    id = std::clamp(id, 0, BoxCount() - 1);
    engine::Transform& box = boxList[static_cast<size_t>(id)]->transform;
    box.SetPosition(startPos);
    box.SetEulerAngles(eul);
    box.gameObject->SetActive(true);
    // Read after the world pose is set, so it is that pose in the car's local space. The flight
    // runs in local space and so ends in the right place even if the car moves.
    const engine::Vec3 from = box.LocalPosition();
    const engine::Vec3 to = localPosList[static_cast<size_t>(id)];
    const engine::Vec3 top = (from + to) * 0.5f + engine::Vec3{0.0f, 2.0f, 0.0f};
    engine::Tweens::LocalMovePath(box, {from, top, to}, 1.0f, engine::PathType::Linear, 10);
    engine::Tweens::LocalRotate(box, localEulList[static_cast<size_t>(id)], 1.0f);
}

void CarProxy::SaleBox() { app::CoDelegator::Coroutine(Sale()); }

engine::Routine CarProxy::Sale()
{
    engine::Transform& car = transform();
    // Cleared before the first wait, so that no carton is baled for the car while the last one
    // lands.
    canAddBox = false;
    co_await engine::Wait(1.0f);   // the last carton is still landing

    const engine::Vec3 start = car.Position();
    const engine::Vec3 startEul = car.EulerAngles();
    app::PlayCue(app::Cue::Car);
    engine::Tweens::MovePath(car, {start, start + outMidOffset, start + outOffset}, 1.0f, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::Rotate(car, outEul, 1.0f).SetRelative().SetEase(engine::Ease::Linear);
    co_await engine::Wait(1.0f);

    // Leaving from z 0 with outZ at -25 gives 25 / 5 = 5 seconds.
    const float travel = (car.Position().z - outZ) / EXIT_SPEED;
    engine::Tweens::MoveZ(car, outZ, travel).SetEase(engine::Ease::Linear);
    co_await engine::Wait(travel);

    RefreshBox(0);
    // The way back runs beside the starting line, shifted by enterOffset.x, and starts from the z
    // the car has reached.
    car.SetPosition({start.x + enterOffset.x, start.y, car.Position().z});
    car.SetEulerAngles(startEul);
    // The outward time is reused for a stretch 3 units shorter: 22 units in 5 seconds in the
    // example above.
    engine::Tweens::MoveZ(car, start.z - 3.0f, travel).SetEase(engine::Ease::Linear);
    co_await engine::Wait(travel);

    engine::Tweens::Rotate(car, {0.0f, -135.0f, 0.0f}, 0.25f);
    engine::Tweens::Move(car, start, 0.5f).SetEase(engine::Ease::Linear);
    co_await engine::Wait(0.5f);

    engine::Tweens::Rotate(car, startEul, 0.3f);
    canAddBox = true;
}

}  // namespace scene
