#pragma once

#include <string_view>

namespace ads {

// The rewarded placements; the service is told the enumerator's name ("Upgrade", "Coin", ...).
enum class AdType : int { None = 0, Upgrade = 1, Coin = 2, Income = 3, Boost = 4 };

std::string_view ToString(AdType type);

}  // namespace ads
