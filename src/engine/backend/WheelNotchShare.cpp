#include "engine/backend/WheelNotchShare.h"

#include <algorithm>
#include <cmath>

namespace engine {

int WheelNotchShare::Add(double notches)
{
    if (!std::isfinite(notches))
        return 0;
    constexpr double cap = MAX_NOTCHES_PER_EVENT;
    // Clamped before the cast: converting a double beyond the int range is undefined, and in the browser it
    // came out as the most negative int whichever way the wheel turned.
    share = std::clamp(share + notches, -cap, cap);
    const int whole = static_cast<int>(share);
    share -= whole;
    return whole;
}

int CapWheelNotches(int notches)
{
    return std::clamp(notches, -WheelNotchShare::MAX_NOTCHES_PER_EVENT, WheelNotchShare::MAX_NOTCHES_PER_EVENT);
}

}  // namespace engine
