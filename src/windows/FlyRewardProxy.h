#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Subscriptions.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectId.h"
#include "engine/core/SmallVector.h"
#include "engine/motion/Routine.h"
#include "engine/motion/RoutineHandle.h"
#include "engine/motion/Tween.h"
#include "windows/FlyRewardType.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
}

namespace windows {

// The flying bonus of the main window ("Root/FlyReward"). When BoostMgr calls it in it picks a reward the
// player does not have running yet, flies in from the right edge, hovers from side to side and, untouched,
// flies out again after 30 s. A tap hides it and opens the offer window.
//
// Positions are in fly units: one is 120 reference units of the UI, measured from a point 130 units above the
// window's centre, with the depth Z_POS on the screen's plane. So the entry and exit point (4, -1, 99) lies
// just past the right edge, and the lowest hover point stays clear of the collect panel at the bottom.
// The main window owns the proxy and gives it its every-frame step.
class FlyRewardProxy {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float Z_POS = 99.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    // Reference units of the UI per fly unit, and the height of the fly origin above the window's centre.
    static constexpr float UI_UNITS_PER_FLY_UNIT = 120.0f;
    static constexpr float FLY_ORIGIN_Y = 130.0f;

    // Binds the bonus object's button and reward models, hides it and starts listening for ShowFlyReward.
    explicit FlyRewardProxy(engine::GameObject* itemGO);
    FlyRewardProxy(const FlyRewardProxy&) = delete;
    FlyRewardProxy& operator=(const FlyRewardProxy&) = delete;

    engine::GameObject* ItemGO() const { return itemGO; }
    engine::Transform* Trans() const { return trans; }

    int dir = 1;
    // Engine clock (seconds) of the last appearance.
    float startTime = 0.0f;
    engine::Button* btnReward = nullptr;
    engine::Vec3 spawnPos{4.0f, 0.0f, 99.0f};
    engine::Vec3 repePos{2.0f, 3.0f, 99.0f};
    engine::Vec3 offsetPos{0.0f, -1.0f, 0.0f};
    engine::Tween moveTW;
    engine::Tween repeTW;
    bool isRecycle = false;
    engine::RoutineHandle coDelay;
    double reward = 0.0;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    // "Bonus_1" (income), "Bonus_2" (speed), "Bonus_3" (cash): one is shown, after the chosen reward.
    std::vector<engine::Transform*> rewardModelList;
    std::vector<engine::Vec3> posList{{2.0f, 3.0f, 99.0f}, {0.0f, 0.0f, 100.0f}, {2.0f, -3.0f, 99.0f}};

    // The main window opened or closed.
    void OnOpen();
    void OnClose();
    void OnShowFlyReward(app::Payload objs);
    // Every frame while the main window runs: shows a pending bonus and sends an ignored one away.
    void Update();
    void OnRewardClick();
    void Hide();
    void StopAnim();
    void Recycle();

    void Show();
    void Reset();
    void RandomPos();
    void RepeMove();
    void RecycleMove();
    // `n` points from `start` to `end`: level with start, raised by a fifth, zig-zagging a little, ending at `end`.
    // The corners of one flight; the bonus flies along five, kept in the path itself.
    using FlightPath = engine::SmallVector<engine::Vec3, 6>;
    static FlightPath GetMovePath(engine::Vec3 start, engine::Vec3 end, int n);
    // The zig-zag of point i: 0.05 to 0.15 up for odd i, as much down for even i.
    static float GetRamdomLength(int i);

    // The bonus's position in fly units.
    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 flyPos);
    static engine::Vec3 ToLocal(engine::Vec3 flyPos);

private:
    engine::Tween FollowPath(engine::Vec3 end, float seconds);
    // Waits out a hover move and the pause after it, then starts the next move, unless the bonus object is gone.
    static engine::Routine DelayRepeMove(FlyRewardProxy* proxy, engine::ObjectId item);

    engine::GameObject* itemGO = nullptr;
    engine::Transform* trans = nullptr;
    app::Subscriptions subs;        // for the proxy's life
    app::Subscriptions whileOpen;   // from the main window's OnOpen to its OnClose
};

}  // namespace windows
