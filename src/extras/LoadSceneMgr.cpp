/*
 * Loads scenes in a named routine, so a new request can stop the one before it.
 */
#include "extras/LoadSceneMgr.h"

#include "app/CoDelegator.h"
#include "app/LocalAssetMgr.h"
#include "app/Send.h"

namespace extras {

void LoadSceneMgr::LoadScene(std::string name)
{
    app::CoDelegator::StopCoroutineEx(ROUTINE_NAME);
    app::CoDelegator::Coroutine(LoadRoutine(std::move(name)), ROUTINE_NAME);
}

// Takes the name by value because the routine outlives the call that starts it.
engine::Routine LoadSceneMgr::LoadRoutine(std::string name)
{
    app::Send::SendMsg(app::SendType::LoadingProgress, {0.0f});
    co_await engine::NextFrame();
    app::LocalAssetMgr::Instance().Load_Scene(name);
    app::Send::SendMsg(app::SendType::LoadingProgress, {1.0f});
}

}  // namespace extras
