#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {
class Animator;
}

namespace scene {

class CollectArmView;
class FactoryView;

// `OnHenRoost` is declared and never entered: a chicken goes from `Idle` straight to `OnLine`.
enum class ChickenState { Idle = 0, OnHenRoost = 1, OnLine = 2 };

// A chicken on its way through the factory: it walks its roost's path out, approaches the line's entry point,
// then walks down the line (towards negative world z) under its own per-frame update, trying the collect arms
// 1, 2, ... in turn. The first arm that is unlocked and idle when the chicken reaches it takes it over; after
// laying, the arm sends it out of the factory with Leave. A chicken that no arm takes is recycled past the
// last arm.
class Chicken : public engine::Component {
public:
    static constexpr float ENTER_PATH_TIME = 2.0f;
    static constexpr float TURN_TIME = 0.3f;
    static constexpr float STRAIGHT_APPROACH_DISTANCE = 1.5f;
    static constexpr float LINE_END_Z = -35.0f;   // where a chicken that no arm took stops
    static constexpr int LAST_LINE_INDEX = 12;    // arm identifiers tried before giving up
    static constexpr float LEAVE_HOP_TIME = 1.0f;
    static constexpr float EXIT_Z = 30.0f;
    static constexpr float EXIT_SPEED = 2.0f;

    engine::Animator* anim = nullptr;
    engine::Transform* eggPoint = nullptr;
    ChickenState state = ChickenState::Idle;
    FactoryView* factoryView = nullptr;
    CollectArmView* armView = nullptr;
    float length = 0.0f;      // along the line from the entry point to the current goal
    float lineSpeed = 2.5f;   // units per second
    float curDis = 0.0f;
    int lineIndex = 1;
    bool onLine = false;

    void Awake() override;
    void Update() override { UpdateState(); }

    void EnterFactory(engine::Transform& startPoint, const std::vector<engine::Vec3>& path, FactoryView& view);
    void ChangeState(ChickenState newState);
    void SetWalk();
    void SetCatch();
    void SetProduct();
    // The arm's three-point hop out of the line, then the walk out of the factory to EXIT_Z.
    void Leave(std::span<const engine::Vec3> path);
    void Leave(std::initializer_list<engine::Vec3> path) { Leave(std::span<const engine::Vec3>(path.begin(), path.size())); }
    void Recycle();

    // The line walk; idle unless the chicken walks the line by itself.
    void UpdateState();

private:
    void Approach();
    void AimAtArm();
    void Trigger(const char* name);
    engine::Vec3 EnterPosition() const;
};

}  // namespace scene
