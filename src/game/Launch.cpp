#include "game/Launch.h"

#include "app/CoDelegator.h"
#include "app/LocalSave.h"
#include "app/ObjectPool.h"
#include "app/Send.h"
#include "app/Util.h"
#include "engine/audio/Audio.h"
#include "engine/core/Platform.h"
#include "extras/BattleMgr.h"
#include "extras/GradeMgr.h"
#include "extras/LanguageMgr.h"
#include "extras/ScoreMgr.h"
#include "extras/SettingsMgr.h"
#include "extras/ShopMgr.h"
#include "extras/SignMgr.h"
#include "extras/SoundMgr.h"
#include "extras/TaskMgr.h"
#include "game/GameHooks.h"
#include "game/GameStateMgr.h"
#include "input/CameraCtrl.h"
#include "input/PlayerMgr.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "refdata/RefDataMgr.h"
#include "scene/FactoryViewMgr.h"
#include "tutorial/TutorialMgr.h"
#include "windows/BoostMgr.h"

#include <chrono>

namespace game {

void Launch::Awake()
{
    engine::LogInfo(" Launch Awake Begin......");
    engine::LogInfo(" TolvFrameWork Version:0.2.7");
    engine::SetCulture("en-US");
    engine::Platform().screenNeverSleeps = true;
    engine::Platform().vSyncCount = 1;
    app::Util::AddMissingComponent<app::CoDelegator>(gameObject);
    app::Util::AddMissingComponent<extras::SoundMgr>(gameObject);
    // The object has to survive a scene change, since the ticking and saving of the managers hang
    // on it.
    gameObject->dontDestroyOnLoad = true;
}

void Launch::Start() { InitClient(); }

void Launch::InitClient()
{
    const auto begin = std::chrono::steady_clock::now();
    GameHooks::Install();
    // The scheduler's handlers come before every manager's and window's. A handler that unregisters itself
    // during a delivery makes the next one miss it; with none before them, they never miss a request, and
    // every other handler keeps the neighbours it had.
    saves = std::make_unique<app::SaveScheduler>([this] { SaveData(); }, app::SaveScheduler::DefaultWriting());
    saves->Listen();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    refdata::RefDataMgr::Instance().InitBasic();
    InitLogic();
    saves->Begin();
    GetWorld().AddSystem(saves.get());
    startupMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Every manager starts here, one after the other, in this order; the whole start-up runs inside the first
// frame.
void Launch::InitLogic()
{
    extras::LanguageMgr::Instance().Init();
    app::ObjectPool::Instance().Init();
    extras::BattleMgr::Instance().Init();
    extras::GradeMgr::Instance().Init();
    model::CurrencyMgr::Instance().Init();
    extras::ScoreMgr::Instance().Init();
    extras::ShopMgr::Instance().Init();
    // The shop already listens by now, so a task completed from here on can unlock its item.
    extras::TaskMgr::Instance().Init();
    extras::SignMgr::Instance().Init();
    extras::SettingsMgr::Instance().Init();
    input::PlayerMgr::Instance().InitMsg();
    windows::BoostMgr::Instance().Init();
    model::FactoryMgr::Instance().Init();
    tutorial::TutorialMgr::Instance().Init();
    InitView();
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void Launch::InitView()
{
    // CameraCtrl puts itself into the camera hook slot, so the slot is filled before the factory
    // view starts.
    input::CameraCtrl::Instance().Init();
    scene::FactoryViewMgr::Instance().Init();
}

void Launch::Update()
{
    windows::BoostMgr::Instance().Update();
    model::FactoryMgr::Instance().Update();
    // Last, so the camera works with what the other two updates did in this frame.
    input::CameraCtrl::Instance().Update();
}

void Launch::SaveData() { app::Send::SendMsg(app::SendType::SaveGame); }

void Launch::SaveAndFlush()
{
    if (saves) {
        saves->SaveNow();
        return;
    }
    SaveData();
    app::LocalSave::SaveAll();
}

void Launch::OnApplicationFocus(bool hasFocus)
{
    // Nothing sounds while the game is in the background (another app, a hidden tab).
    engine::Audio::Instance().SetPaused(!hasFocus);
    if (!hasFocus)
        SaveAndFlush();
}

void Launch::OnApplicationQuit() { SaveAndFlush(); }

void Launch::OnDestroy()
{
    if (saves)
        GetWorld().RemoveSystem(saves.get());
}

}  // namespace game
