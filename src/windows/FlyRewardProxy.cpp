/*
 * Flies a bonus in, keeps it hovering until it is tapped or its time is up, then hides it.
 * ShowFlyReward leads to Show, whose call to Reset starts the entry move; the end of that move
 * starts RepeMove, and DelayRepeMove starts each later hover move. Update breaks this loop after
 * the waiting time and sends the bonus out, and both ways out end in Hide. Hide sends
 * HideFlyReward, which clears the BoostMgr flag that OnOpen and Update read. Paths are worked out
 * in fly units and pass through ToLocal before they reach the transform.
 */
#include "windows/FlyRewardProxy.h"

#include "app/CoDelegator.h"
#include "app/Send.h"
#include "app/SoundCues.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "model/FactoryMgr.h"
#include "windows/BoostMgr.h"
#include "windows/FlyRewardWindow.h"

#include <algorithm>
#include <string>

namespace windows {

namespace {

// Each reward's model under "Button/fly".
const char* ModelName(FlyRewardType type)
{
    // With no default case, a compiler that checks switches over enums can point out a reward type
    // added without a model.
    switch (type) {
    case FlyRewardType::Income: return "Bonus_1";
    case FlyRewardType::Boost: return "Bonus_2";
    case FlyRewardType::Coin: return "Bonus_3";
    }
    return "";
}

}  // namespace

FlyRewardProxy::FlyRewardProxy(engine::GameObject* item) : itemGO(item), trans(item ? &item->transform : nullptr)
{
    if (itemGO) {
        btnReward = app::Util::GetChildControl<engine::Button>(itemGO, "Button");
        if (engine::Transform* models = trans->Find("Button/fly"))
            rewardModelList = models->Children();
    }
    // These shifts belong together: RandomPos looks for the current target in posList by exact
    // comparison, so repePos must move by the same amount as the list.
    spawnPos += offsetPos;
    repePos += offsetPos;
    for (engine::Vec3& pos : posList)
        pos += offsetPos;
    app::Util::SetExpandActive(itemGO, false);
    subs.Add<&FlyRewardProxy::OnShowFlyReward>(app::SendType::ShowFlyReward, this);
}

engine::Vec3 FlyRewardProxy::ToLocal(engine::Vec3 flyPos)
{
    // The entry point (4, -1, 99) becomes (480, 10, 0): 4 * 120 across, -120 + 130 up, no depth
    // left. Position is the inverse, so the two must change together.
    return {flyPos.x * UI_UNITS_PER_FLY_UNIT, flyPos.y * UI_UNITS_PER_FLY_UNIT + FLY_ORIGIN_Y,
            (flyPos.z - Z_POS) * UI_UNITS_PER_FLY_UNIT};
}

engine::Vec3 FlyRewardProxy::Position() const
{
    if (!trans)
        return {};
    const engine::Vec3 local = trans->LocalPosition();
    return {local.x / UI_UNITS_PER_FLY_UNIT, (local.y - FLY_ORIGIN_Y) / UI_UNITS_PER_FLY_UNIT,
            local.z / UI_UNITS_PER_FLY_UNIT + Z_POS};
}

void FlyRewardProxy::SetPosition(engine::Vec3 flyPos)
{
    if (trans)
        trans->SetLocalPosition(ToLocal(flyPos));
}

void FlyRewardProxy::OnOpen()
{
    app::Util::SetExpandActive(itemGO, BoostMgr::Instance().IsShowFly());
    whileOpen.Add<&FlyRewardProxy::OnRewardClick>(btnReward, this);
}

void FlyRewardProxy::OnClose()
{
    app::Util::SetExpandActive(itemGO, false);
    whileOpen.Clear();
}

void FlyRewardProxy::OnShowFlyReward(app::Payload)
{
    isRecycle = false;
    Show();
}

void FlyRewardProxy::Update()
{
    if (!itemGO)
        return;
    if (!itemGO->ActiveSelf() && BoostMgr::Instance().IsShowFly())
        app::Util::SetExpandActive(itemGO, true);
    const bool due = engine::Time::time() - static_cast<double>(startTime) >= static_cast<double>(REWARD_DISAPPEAR_TIME);
    // isRecycle lets the exit start once; without it each later frame would find the bonus still
    // due and restart the flight out. StopAnim comes first so that no waiting hover move can take
    // over from the exit.
    if (itemGO->ActiveSelf() && !isRecycle && due) {
        isRecycle = true;
        StopAnim();
        RecycleMove();
    }
}

void FlyRewardProxy::OnRewardClick()
{
    app::PlayCue(app::Cue::FlyReward);
    // Hide leaves curRewardType and reward as they are, so they still describe this offer when the
    // window is opened with them.
    Hide();
    if (FlyRewardWindow* window = FlyRewardWindow::Instance())
        window->OpenWindow(curRewardType, reward);
}

void FlyRewardProxy::Hide()
{
    // Without this message BoostMgr would go on reporting a bonus, and Update would switch the
    // object on again.
    app::Send::SendMsg(app::SendType::HideFlyReward);
    StopAnim();
    app::Util::SetExpandActive(itemGO, false);
}

void FlyRewardProxy::StopAnim()
{
    moveTW.Kill();
    moveTW = {};
    repeTW.Kill();
    repeTW = {};
    if (coDelay) {
        app::CoDelegator::StopCoroutineEx(coDelay);
        coDelay = {};
    }
}

void FlyRewardProxy::Recycle()
{
    StopAnim();
    RecycleMove();
}

void FlyRewardProxy::Show()
{
    Reset();
    const model::FactoryMgr& factories = model::FactoryMgr::Instance();
    // The offer is worth the income without the boosts that may be running. Dividing the boosted total by
    // the boosts would also halve the 10 it starts from.
    const double base = factories.PerSecondIncomeWithoutBoosts();
    if (base <= 0.0)
        return;

    std::vector<FlyRewardType> candidates{FlyRewardType::Coin, FlyRewardType::Boost, FlyRewardType::Income};
    if (factories.IncomeOpen())
        std::erase(candidates, FlyRewardType::Income);
    if (factories.BoostOpen())
        std::erase(candidates, FlyRewardType::Boost);
    // Coin is never struck out, so there is at least one candidate to draw from.
    curRewardType = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];

    switch (curRewardType) {
    // The cash is 300 seconds of unboosted income: 50 per second offers 15000.
    case FlyRewardType::Coin: reward = base * 300.0; break;
    case FlyRewardType::Income: reward = 0.0; break;
    case FlyRewardType::Boost: break;
    }
    const std::string modelName = ModelName(curRewardType);
    for (engine::Transform* model : rewardModelList)
        app::Util::SetExpandActive(model->gameObject, model->gameObject->name == modelName);
    app::Util::SetExpandActive(itemGO, true);
    app::PlayCue(app::Cue::FlyArrive);
}

void FlyRewardProxy::Reset()
{
    // A bonus called in again while one still flies starts over rather than running two hover loops.
    StopAnim();
    RandomPos();
    isRecycle = false;
    SetPosition(spawnPos);
    dir = 1;
    startTime = static_cast<float>(engine::Time::time());
    if (!trans)
        return;
    // The first target is used unmirrored, as dir is 1 here; RepeMove flips dir before using it,
    // so the second target lies on the other side.
    moveTW = engine::Tweens::LocalMove(*trans, ToLocal(repePos), 2.0f)
                 .SetEase(engine::Ease::InOutQuad)
                 .OnComplete([this] { RepeMove(); });
}

void FlyRewardProxy::RandomPos()
{
    // Never the same target twice in a row; a list with no other point keeps the current one.
    if (std::none_of(posList.begin(), posList.end(), [this](engine::Vec3 p) { return p != repePos; }))
        return;
    // The loop ends because the test above found a point that differs from repePos; with an empty
    // list or only the current point it would never finish.
    engine::Vec3 next = repePos;
    while (next == repePos)
        next = posList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(posList.size())))];
    repePos = next;
}

void FlyRewardProxy::RepeMove()
{
    RandomPos();
    dir = -dir;
    // The bonus swaps sides of the screen with every move.
    const engine::Vec3 target{repePos.x * static_cast<float>(dir), repePos.y, repePos.z};
    repeTW = FollowPath(target, ANIM_TIME);
    // The next move is timed from the start of this one: 4 s of flight and 3 s of rest make one
    // move every 7 s.
    if (itemGO)
        coDelay = app::CoDelegator::Coroutine(DelayRepeMove(this, itemGO->Id()), "FlyRewardDelay");
}

engine::Routine FlyRewardProxy::DelayRepeMove(FlyRewardProxy* proxy, engine::ObjectId item)
{
    co_await engine::Wait(ANIM_TIME + WAIT_TIME);
    // The item is looked up by id before the proxy is touched, since the object may have gone
    // during the wait.
    if (engine::World::Current().Resolve(item))
        proxy->RepeMove();
}

void FlyRewardProxy::RecycleMove()
{
    // The exit lies on the side of the latest move: with dir at -1 the bonus leaves through (-4,
    // -1, 99), with 1 through (4, -1, 99).
    repeTW = FollowPath({spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z}, 2.0f).OnComplete([this] { Hide(); });
}

engine::Tween FlyRewardProxy::FollowPath(engine::Vec3 end, float seconds)
{
    if (!trans)
        return {};
    FlightPath points = GetMovePath(Position(), end, 5);
    for (engine::Vec3& p : points)
        p = ToLocal(p);
    return engine::Tweens::LocalMovePath(*trans, points, seconds, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::InOutQuad);
}

FlyRewardProxy::FlightPath FlyRewardProxy::GetMovePath(engine::Vec3 start, engine::Vec3 end, int n)
{
    FlightPath points;
    if (n <= 0)
        return points;
    // The factor scales the distance from the fly origin, so a start at 2 flies at 2.4 and one at
    // -1 at -1.2. The zig-zag is added to this fixed height and does not build up from point to
    // point.
    const float height = start.y * 1.2f;
    points.push_back({start.x, height, start.z});
    const float stepX = (end.x - start.x) / static_cast<float>(n);
    for (int i = 1; i < n; ++i) {
        const engine::Vec3 next{points.back().x + stepX, height + GetRamdomLength(i), Z_POS};
        points.push_back(next);
    }
    // Replaces the last point instead of adding one, so the count stays n and the last leg is two
    // steps long. From x = 2 to -2 with n = 5 the points lie at 2, 1.2, 0.4, -0.4 and -2.
    points.back() = end;
    return points;
}

float FlyRewardProxy::GetRamdomLength(int i)
{
    return i % 2 == 1 ? engine::Random::Range(0.05f, 0.15f) : engine::Random::Range(-0.15f, -0.05f);
}

}  // namespace windows
