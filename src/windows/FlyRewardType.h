#pragma once

namespace windows {

// What the flying bonus offers: free cash, the income boost or the speed boost.
enum class FlyRewardType : int { Coin = 0, Income = 1, Boost = 2 };

}  // namespace windows
