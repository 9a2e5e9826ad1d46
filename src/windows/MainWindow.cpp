/*
 * Keeps the main screen's figures, boost badges, flying bonus and unlock marker up to date, and
 * passes pointer input on to the scene as messages. InitCtrl looks up the nodes, InitMsg ties
 * messages and buttons to handlers, and the handlers reread the managers and rewrite the labels,
 * so the window keeps no totals of its own. Update moves whatever runs over time: the bonus, the
 * money counter, the thrown coins and the badge texts. It then sends the pointer message and
 * places the marker last, a step it skips while a press is on the UI.
 */
#include "windows/MainWindow.h"

#include "app/Send.h"
#include "app/SoundCues.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "tutorial/TutorialMgr.h"
#include "windows/SceneHooks.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace windows {

namespace {

std::string Money(double amount) { return app::ToolMgr::Instance().ACNum(amount, false, 3); }

// A null label is skipped, so the refresh methods need no checks of their own.
void SetLabel(engine::Text* label, std::string text)
{
    if (label)
        label->text = std::move(text);
}

bool IsShown(const engine::GameObject* go) { return go && go->ActiveSelf(); }

// The boost messages carry whether the boost runs; a payload without it reads the boost's own flag.
bool ReadRunning(app::Payload objs, bool fallback)
{
    if (objs.empty())
        return fallback;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a first
    // item that is not a bool also ends in the fallback.
    const bool* running = std::any_cast<bool>(&objs[0]);
    return running ? *running : fallback;
}

// Degrees between two vectors, 0..180; 0 when either is (nearly) zero.
float UnsignedAngle(engine::Vec3 from, engine::Vec3 to)
{
    const float denominator = std::sqrt(engine::Dot(from, from) * engine::Dot(to, to));
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient for parallel vectors just past 1 or -1, where acos would
    // return NaN.
    const float cosine = std::clamp(engine::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * engine::RAD_TO_DEG;
}

// Kept UNLOCK_TIP_MARGIN inside [low, low + size]; a size too small for both margins keeps the lower one.
float ClampToMargins(float value, float low, float size)
{
    // The outer max is what lets the lower margin win. std::clamp is no substitute: its bounds
    // must be in order, and they are not when the size is less than two margins.
    return std::max(low + MainWindow::UNLOCK_TIP_MARGIN, std::min(value, low + size - MainWindow::UNLOCK_TIP_MARGIN));
}

}  // namespace

// Fills both rectangles at construction, so they hold a layout before the first Update.
MainWindow::MainWindow() { FitCenterRectToScreen(); }

// centerRect covers the whole screen in canvas units and decides whether a point is visible;
// markerArea is the column the marker must stay in. RefreshUnlockTip calls this each time it runs,
// so a changed screen size is picked up.
void MainWindow::FitCenterRectToScreen()
{
    const engine::CanvasLayout layout = engine::CurrentCanvasLayout();
    centerRect = engine::Rect{0.0f, 0.0f, layout.screen.x, layout.screen.y};
    markerArea = layout.column;
}

// The bonus and the coin flight are made only when their nodes exist, so other methods test both
// pointers before use.
void MainWindow::InitCtrl()
{
    txtMoney = app::Util::GetChildControl<engine::Text>(gameObject, "Root/moneybg/Text");
    moneyCounter.label = txtMoney;
    if (engine::Transform* node = transform().Find("Root/FlyReward"))
        flyRewardProxy = std::make_unique<FlyRewardProxy>(node->gameObject);
    if (engine::Transform* node = transform().Find("Root/LeftPanel/SpeedTime"))
        goSpeed = node->gameObject;
    txtSpeedTime = app::Util::GetChildControl<engine::Text>(gameObject, "Root/LeftPanel/SpeedTime/Text");
    if (engine::Transform* node = transform().Find("Root/LeftPanel/IncomeTime"))
        goIncome = node->gameObject;
    txtIncomeTime = app::Util::GetChildControl<engine::Text>(gameObject, "Root/LeftPanel/IncomeTime/Text");
    txtCollect = app::Util::GetChildControl<engine::Text>(gameObject, "Root/Collect/bg/tatal");
    txtIncome = app::Util::GetChildControl<engine::Text>(gameObject, "Root/Collect/icon/speed");
    btnCollect = app::Util::GetChildControl<engine::Button>(gameObject, "Root/Collect/btnCollect");
    psCoin = app::Util::GetChildControl<engine::ParticleEffect>(gameObject, "Root/Collect/btnCollect/FX_cash");
    btnSettings = app::Util::GetChildControl<engine::Button>(gameObject, "Root/btnSettings");
    if (engine::Transform* node = transform().Find("Root/UnlockTip"))
        goUnlockTip = node->gameObject;
    rtUnlockTipArrow = transform().Find("Root/UnlockTip/arrow");
    // Without the collect button or the money icon the flight gets a null end, and its Throw then
    // does nothing.
    if (engine::Transform* coins = transform().Find("Root/CoinFly"))
        coinFlight = std::make_unique<CoinFlight>(*coins, btnCollect ? &btnCollect->transform() : nullptr,
                                                  transform().Find("Root/moneybg/icon"));
    // The badges start hidden; the boost messages switch them on and off.
    app::Util::SetExpandActive(goSpeed, false);
    app::Util::SetExpandActive(goIncome, false);
}

// Rereads the figures before the window appears, so it does not open with the texts of its last
// showing.
void MainWindow::OnPreOpen()
{
    moneyCounter.Show(model::CurrencyMgr::Instance().Gold());
    RefreshFactoryCoin();
    RefreshIncome();
}

void MainWindow::OnOpen()
{
    if (flyRewardProxy)
        flyRewardProxy->OnOpen();
}

void MainWindow::OnClose()
{
    if (flyRewardProxy)
        flyRewardProxy->OnClose();
    // The override hides the base version, so the base class's own closing work runs only through
    // this call.
    BaseWindowWrapper::OnClose();
}

// The click bindings take the buttons that InitCtrl looked up, so InitCtrl has to run first.
void MainWindow::InitMsg()
{
    using app::SendType;
    subs.Add<&MainWindow::OnGoldChange>(SendType::GoldChange, this);
    subs.Add<&MainWindow::OnSpeedUpBoostOpen>(SendType::SpeedBoostOpen, this);
    subs.Add<&MainWindow::OnIncomeBoostOpen>(SendType::IncomeBoostOpen, this);
    subs.Add<&MainWindow::OnFactoryCoinChange>(SendType::FactoryCoinChange, this);
    subs.Add<&MainWindow::OnUpgradeInfoChange>(SendType::UpgradeDataChange, this);
    // The factory manager registered first, so its income is already recomputed when this runs.
    subs.Add<&MainWindow::OnMachineUnlock>(SendType::MachineUnlock, this);
    subs.Add<&MainWindow::OnBtnCollectClick>(btnCollect, this);
    subs.Add<&MainWindow::OnBtnSettingsClick>(btnSettings, this);
}

// By name: the settings window belongs to the starter features, which this folder does not include.
void MainWindow::OnBtnSettingsClick() { ui::WindowMgr::Instance().OpenWindow(SETTINGS_WINDOW); }

void MainWindow::RefreshGold() { moneyCounter.CountTo(model::CurrencyMgr::Instance().Gold()); }

// Without a current factory the label keeps its last text; RefreshIncome does the same.
void MainWindow::RefreshFactoryCoin()
{
    if (const model::FactoryInfo* factory = model::FactoryMgr::Instance().GetCurFactory())
        SetLabel(txtCollect, Money(factory->Coin()));
}

void MainWindow::RefreshIncome()
{
    if (const model::FactoryInfo* factory = model::FactoryMgr::Instance().GetCurFactory())
        SetLabel(txtIncome, Money(factory->PerSecondIncome()) + "/s");
}

void MainWindow::RefreshSpeedTime()
{
    SetLabel(txtSpeedTime,
             app::ToolMgr::Instance().GetTimeDesc(static_cast<float>(model::FactoryMgr::Instance().GetSpeedBoostTime()), true));
}

void MainWindow::RefreshIncomeTime()
{
    SetLabel(txtIncomeTime,
             app::ToolMgr::Instance().GetTimeDesc(static_cast<float>(model::FactoryMgr::Instance().GetIncomeBoostTime()), true));
}

void MainWindow::OnGoldChange(app::Payload) { RefreshGold(); }

void MainWindow::OnSpeedUpBoostOpen(app::Payload objs)
{
    app::Util::SetExpandActive(goSpeed, ReadRunning(objs, model::FactoryMgr::Instance().BoostOpen()));
    // Written at once, because the badge would otherwise show its old text until the timer in
    // UpdateBoostBadges next runs out.
    RefreshSpeedTime();
    RefreshIncome();
}

void MainWindow::OnIncomeBoostOpen(app::Payload objs)
{
    app::Util::SetExpandActive(goIncome, ReadRunning(objs, model::FactoryMgr::Instance().IncomeOpen()));
    RefreshIncomeTime();
    RefreshIncome();
}

void MainWindow::OnFactoryCoinChange(app::Payload) { RefreshFactoryCoin(); }

void MainWindow::OnUpgradeInfoChange(app::Payload) { RefreshIncome(); }

// A bought machine changes the income as much as an upgrade does.
void MainWindow::OnMachineUnlock(app::Payload) { RefreshIncome(); }

void MainWindow::OnBtnCollectClick()
{
    model::FactoryInfo* factory = model::FactoryMgr::Instance().GetCurFactory();
    if (!factory)
        return;
    // The effect, the flying coins, the sound and the tutorial step all depend on there being
    // something to collect; a tap on an empty factory triggers none of them.
    if (factory->Coin() > 0.0) {
        factory->CollectCoin();
        if (psCoin)
            psCoin->Play();
        if (coinFlight)
            coinFlight->Throw();
        app::PlayCue(app::Cue::Coin);
        tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CollectMoney);
    }
    // Sent even when nothing was collected. This window listens to it too, and OnFactoryCoinChange
    // then rereads the amount for the collect label.
    app::Send::SendMsg(app::SendType::FactoryCoinChange, {factory->FactoryID});
}

bool MainWindow::IsPointerOverUIObject() { return engine::EventSystem::IsPointerOverGameObject(); }

void MainWindow::Update()
{
    if (flyRewardProxy)
        flyRewardProxy->Update();
    // Unscaled time, so a changed time scale neither hurries nor holds up the counter and the
    // coins.
    const float realSeconds = engine::Time::unscaledDeltaTime();
    moneyCounter.Step(realSeconds);
    if (coinFlight)
        coinFlight->Step(realSeconds);
    UpdateBoostBadges();
    // Leaves the marker as it was for this frame when a press is on the UI. Work that must run
    // every frame belongs above this line.
    if (!SendPointerMessages())
        return;
    RefreshUnlockTip();
}

void MainWindow::UpdateBoostBadges()
{
    // The badge texts change once a second, not every frame.
    const float dt = engine::Time::deltaTime();
    if (IsShown(goSpeed)) {
        curSpeedTimer += dt;
        // The timer only decides when to redraw, as the remaining time itself comes from
        // FactoryMgr. Dropping the overshoot therefore adds no error to the text: with a
        // refreshTime of 1 and frames of 0.3 s it is redrawn every 1.2 s.
        if (curSpeedTimer >= refreshTime) {
            curSpeedTimer = 0.0f;
            RefreshSpeedTime();
        }
    }
    if (IsShown(goIncome)) {
        curIncomeTimer += dt;
        if (curIncomeTimer >= refreshTime) {
            curIncomeTimer = 0.0f;
            RefreshIncomeTime();
        }
    }
}

// Sends at most one message per frame. The result is false only when a button is pressed, held or
// released over the UI; with no button activity, or with several fingers down, it is true and
// Update carries on.
bool MainWindow::SendPointerMessages()
{
    using engine::Input;
    // Two fingers pinch the camera: no pointer messages then.
    if (Input::TouchCount() > 1)
        return true;
    app::SendType message;
    // The press is tested before the hold, so a frame that reports both sends PointerDown and not
    // Drag.
    if (Input::GetMouseButtonDown(0))
        message = app::SendType::PointerDown;
    else if (Input::GetMouseButton(0))
        message = app::SendType::Drag;
    else if (Input::GetMouseButtonUp(0))
        message = app::SendType::PointerUp;
    else
        return true;
    if (IsPointerOverUIObject())
        return false;
    app::Send::SendMsg(message);
    return true;
}

void MainWindow::RefreshUnlockTip()
{
    if (!goUnlockTip)
        return;
    FitCenterRectToScreen();
    // The point comes in screen pixels and is scaled to canvas units below: on a screen 1080
    // pixels wide with a canvas width of 540, a pixel x of 800 becomes 400.
    const engine::Vec3 p = Scene().GetCanUnlockMachinePos();
    const auto& screen = engine::Platform();
    const float width = centerRect.width;
    const float height = centerRect.height;
    const float x = p.x * width / static_cast<float>(screen.screenWidth);
    const float y = p.y * height / static_cast<float>(screen.screenHeight);
    // The lower and left edges belong to the area, the upper and right ones do not.
    const bool inside = x >= centerRect.x && x < centerRect.x + width && y >= centerRect.y && y < centerRect.y + height;
    // The marker shows only while the point is off the screen. Its place and turn are still worked
    // out while it is hidden, so it is already right when it appears.
    app::Util::SetExpandActive(goUnlockTip, !inside);

    // The marker stays in the window's column (all of the screen on a portrait one), placed from its centre.
    const engine::Rect& area = markerArea;
    tipPos = engine::Vec3{ClampToMargins(x, area.x, area.width), ClampToMargins(y, area.y, area.height), tipPos.z};
    // The marker mostly stands still: only a change is written (a turn costs three sines and cosines).
    const engine::Vec3 place{tipPos.x - (area.x + area.width / 2.0f), tipPos.y - (area.y + area.height / 2.0f),
                             tipPos.z};
    // The place is measured from the column's centre: in a column that starts at 100 and is 400
    // wide, a marker at 150 gets the local x 150 - 300 = -150.
    if (goUnlockTip->transform.LocalPosition() != place)
        goUnlockTip->transform.SetLocalPosition(place);
    if (!rtUnlockTipArrow)
        return;
    // Runs from the clamped marker to the unclamped point, so the arrow shows the way to the real
    // target beyond the edge.
    const engine::Vec3 toTarget{x - tipPos.x, y - tipPos.y, p.z - tipPos.z};
    const float angle = UnsignedAngle(engine::Vec3::Right(), toTarget);
    // UnsignedAngle cannot tell up from down, so the sign comes from y. At equal depth, a target
    // straight above gives 90 and one straight below -90; zero leaves the arrow unturned for a
    // target to the right.
    const engine::Vec3 turn{0.0f, 0.0f, toTarget.y >= 0.0f ? angle : -angle};
    if (rtUnlockTipArrow->LocalEulerAngles() != turn)
        rtUnlockTipArrow->SetLocalEulerAngles(turn);
}

}  // namespace windows
