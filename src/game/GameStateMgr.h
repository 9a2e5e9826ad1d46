#pragma once

#include "app/Singleton.h"
#include "game/GameState.h"

namespace game {

// Switches the game's state: closes the windows of groups 0 to 4 and opens the new state's window.
class GameStateMgr : public app::Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);
};

}  // namespace game
