/*
 * Defines the game's states, numbered from 0 without gaps.
 */
#pragma once

#include <string_view>

namespace game {

enum class GameState : int { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };

// One more than the highest state; SwitchState loops up to it.
constexpr int GAME_STATE_COUNT = 5;

std::string_view ToString(GameState state);

}  // namespace game
