#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"

namespace windows {

// Times the flying bonus: once it has been gone for a minute of frame time, ShowFlyReward calls it in. The
// clock stands still while a bonus is pending or on screen and starts again from zero when HideFlyReward
// says it has gone, so the next one comes a minute after the last one left, not after it came.
class BoostMgr : public app::Singleton<BoostMgr> {
public:
    static constexpr float MAX_SHOW_FLY_TIME = 60.0f;

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg() { subs.Clear(); }
    // Once per frame, from the main loop.
    void Update() { UpdateFlyTime(); }
    void UpdateFlyTime();

    bool IsShowFly() const { return isShowFly; }

    void OnSaveGame(app::Payload objs);
    void OnHideFlyReward(app::Payload objs);

    // Seconds waited since the last bonus left.
    float curShowFlyTime = 0.0f;

private:
    bool isShowFly = false;
    app::Subscriptions subs;
};

}  // namespace windows
