#pragma once

#include <cmath>
#include <string_view>

namespace model {

// The largest amount of money the game holds. Not the largest double: amounts are saved as whole-number texts
// of 15 significant digits, and the largest double rounded that way lies beyond the double range, so it would
// not read back. 1e308 reads back as itself.
constexpr double MAX_MONEY = 1e308;

// Gold and coin are whole numbers, ties to the even neighbour.
inline double RoundMoney(double amount) { return std::nearbyint(amount); }

// Keeps an amount finite before it is stored: beyond ±MAX_MONEY (infinity included) it is clamped there with
// a warning naming `what`. Not-a-number cannot be clamped: it logs a warning and returns false, and the caller
// keeps its old amount.
bool ToFiniteMoney(double& amount, std::string_view what);

// Reads a saved amount: the text parsed, kept finite, and never below zero (a negative amount in a save reads
// as 0 with a warning naming `key`: no play makes one). The whole number to start from.
double ReadSavedMoney(std::string_view text, std::string_view key);

}  // namespace model
