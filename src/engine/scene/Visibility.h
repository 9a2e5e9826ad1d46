#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/World.h"

#include <cstdint>
#include <vector>

namespace engine {

// Decides once a frame, after the tweens, which objects the main camera sees: an object is seen while a
// MeshShape on it or below it is inside the camera's view. An object that is seen now and was not seen the
// frame before has OnBecameVisible called on its active, enabled components (deepest objects first, in the
// order their shapes were enabled). Nothing allocates once the world has stopped growing.
class Visibility : public FrameSystem {
public:
    explicit Visibility(World& owner) : world(owner) {}

    void Step(float dt, float unscaledDt) override;

    // How many shapes the camera saw in the last step.
    int SeenShapes() const { return seenShapes; }

private:
    struct Seen {
        std::uint32_t generation = 0;
        std::uint32_t frame = 0;   // the step that last saw the object
    };

    void MarkSeen(Transform* node);
    void SendBecameVisible();

    World& world;
    std::vector<Seen> seen;                // by object slot
    std::vector<ObjectId> becameVisible;   // this step's, in call order
    std::uint32_t frame = 1;               // 0 is never a seen frame, so a fresh slot was not seen before
    int seenShapes = 0;
};

}  // namespace engine
