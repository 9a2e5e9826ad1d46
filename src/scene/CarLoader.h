#pragma once

namespace engine {
class Transform;
}

namespace scene {

class CarProxy;

// Counts cartons onto one delivery car: each carton flies from where it was baled into the car's next place,
// and the carton that fills the car sends it on its sale trip, after which it is counted empty again. The egg
// box, the two product halls and every processing machine's own jar outputs load their cars this way.
struct CarLoader {
    CarProxy* car = nullptr;
    int boxCount = 0;

    // Whether a carton may be baled for the car now (it is there and not away on a trip).
    bool CanLoad() const;
    void Load(const engine::Transform& box);
    // Shows the cartons the car holds.
    void Refresh() const;
};

}  // namespace scene
