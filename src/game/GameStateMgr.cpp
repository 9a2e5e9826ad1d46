/*
 * Moves the game between its states: it records the change, closes the old windows and opens the
 * new state's window, and for a battle also starts the battle. Launch passes through Loading to
 * Main this way.
 */
#include "game/GameStateMgr.h"

#include "app/EnumNames.h"
#include "engine/core/Log.h"
#include "extras/BattleMgr.h"
#include "ui/WindowMgr.h"

#include <string>

namespace game {

// A new state needs a row here, a case in SwitchState and a higher GAME_STATE_COUNT.
constexpr app::EnumName<GameState> GAME_STATE_NAMES[] = {
    {GameState::None, "None"},
    {GameState::Loading, "Loading"},
    {GameState::Main, "Main"},
    {GameState::Battle, "Battle"},
    {GameState::GameOver, "GameOver"},
};

std::string_view ToString(GameState state) { return app::NameOf(GAME_STATE_NAMES, state, ""); }

void GameStateMgr::SwitchState(GameState state)
{
    if (state == curState)
        engine::LogError("The Same State, Please Check Code");   // and switch anyway
    // Updated before the windows change, so window code that runs during the switch already sees
    // the new state.
    preState = curState;
    curState = state;
    auto& windows = ui::WindowMgr::Instance();
    // Closing comes first; done after the opening, it could close the new window again.
    for (int group = 0; group < GAME_STATE_COUNT; ++group)
        windows.CloseGroupWindow(group);
    switch (state) {
    case GameState::None:
        break;
    case GameState::Loading:
        windows.OpenWindow("LoadingWindow");
        break;
    case GameState::Main:
        windows.OpenWindow("MainWindow");
        break;
    case GameState::Battle:
        windows.OpenWindow("BattleWindow");
        extras::BattleMgr::Instance().StartBattle();
        break;
    case GameState::GameOver:
        windows.OpenWindow("GameOverWindow");
        break;
    // Only a number cast to GameState gets here, with the old windows already closed.
    default:
        engine::LogError("Undefined:" + std::to_string(static_cast<int>(state)));
        break;
    }
}

}  // namespace game
