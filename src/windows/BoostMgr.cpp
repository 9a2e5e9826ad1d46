#include "windows/BoostMgr.h"

#include "app/Send.h"
#include "engine/core/Time.h"

namespace windows {

void BoostMgr::InitMsg()
{
    using app::BroadcastCallBack;
    app::Send::RegisterMsg(app::SendType::SaveGame, BroadcastCallBack::Bind<&BoostMgr::OnSaveGame>(this));
    app::Send::RegisterMsg(app::SendType::HideFlyReward, BroadcastCallBack::Bind<&BoostMgr::OnHideFlyReward>(this));
}

void BoostMgr::ClearMsg()
{
    using app::BroadcastCallBack;
    app::Send::UnregisterMsg(app::SendType::SaveGame, BroadcastCallBack::Bind<&BoostMgr::OnSaveGame>(this));
    app::Send::UnregisterMsg(app::SendType::HideFlyReward, BroadcastCallBack::Bind<&BoostMgr::OnHideFlyReward>(this));
}

void BoostMgr::UpdateFlyTime()
{
    if (isShowFly)
        return;
    // Plain frame time: the speed boost does not bring the bonus sooner.
    curShowFlyTime += engine::Time::deltaTime();
    if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
        isShowFly = true;
        curShowFlyTime = 0.0f;
        app::Send::SendMsg(app::SendType::ShowFlyReward);
    }
}

// Nothing of the bonus is kept between runs.
void BoostMgr::OnSaveGame(app::Payload) {}

void BoostMgr::OnHideFlyReward(app::Payload) { isShowFly = false; }

}  // namespace windows
