/*
 * Applies platform settings, adds the helper components to its own object, times the start-up and
 * saves on loss of focus or on quitting. Awake does the set-up, while Start runs the timed
 * InitClient.
 */
#include "app/Launch.h"

#include "app/CoDelegator.h"
#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/Util.h"
#include "engine/core/Platform.h"
#include "extras/SoundMgr.h"

#include <chrono>

namespace app {

void Launch::Awake()
{
    engine::LogInfo(" Launch Awake Begin......");
    engine::LogInfo(" TolvFrameWork Version:0.2.7");
    engine::SetCulture("en-US");
    engine::Platform().screenNeverSleeps = true;
    engine::Platform().vSyncCount = 1;
    Util::AddMissingComponent<CoDelegator>(gameObject);
    Util::AddMissingComponent<extras::SoundMgr>(gameObject);
    gameObject->dontDestroyOnLoad = true;
}

void Launch::Start() { InitClient(); }

void Launch::InitClient()
{
    // steady_clock is unaffected by changes to the system time, so the measured span cannot be
    // negative.
    const auto begin = std::chrono::steady_clock::now();
    InitLogic();
    startupMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void Launch::InitLogic()
{
    InitView();
}

void Launch::InitView() {}

void Launch::Update() {}

void Launch::SaveData() { Send::SendMsg(SendType::SaveGame); }

void Launch::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        return;
    // The message goes first, giving its listeners the chance to store their data before SaveAll.
    SaveData();
    LocalSave::SaveAll();
}

void Launch::OnApplicationQuit()
{
    SaveData();
    LocalSave::SaveAll();
}

}  // namespace app
