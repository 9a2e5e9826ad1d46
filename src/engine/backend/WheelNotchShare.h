#pragma once

namespace engine {

// Turns a wheel's deltas, measured in notches, into whole notches for the input feed, carrying the fraction
// from one event to the next so that a touchpad's small steps add up. One event is worth at most
// MAX_NOTCHES_PER_EVENT notches either way and a delta that is not a number is dropped: the browser hands
// over any double, and 1e18 notches neither fit the count nor ever drain from the carried share.
class WheelNotchShare {
public:
    // Far more than a real wheel turns between two events; more would only pin the zoom at its limit.
    static constexpr int MAX_NOTCHES_PER_EVENT = 16;

    // The whole notches this delta completes (positive towards the player, as the delta).
    int Add(double notches);

private:
    double share = 0.0;   // always inside (-1, 1) between calls
};

// A backend's count of notches for one event, capped as above (an SDL event may carry any 32-bit count).
int CapWheelNotches(int notches);

}  // namespace engine
