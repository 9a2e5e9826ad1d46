#include "windows/BoostMgr.h"

#include "app/Send.h"
#include "engine/core/Time.h"

namespace windows {

void BoostMgr::InitMsg()
{
    subs.Add<&BoostMgr::OnSaveGame>(app::SendType::SaveGame, this);
    subs.Add<&BoostMgr::OnHideFlyReward>(app::SendType::HideFlyReward, this);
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
