#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/core/World.h"
#include "engine/scene/Camera.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshShape;

// Decides, after the tweens, which objects the main camera sees: an object is seen while a MeshShape on it
// or below it is inside the camera's view. An object that is seen by a look and was not seen by the look
// before has OnBecameVisible called on its active, enabled components (deepest objects first, in the order
// their shapes were enabled). The camera looks every `period` seconds of real time, not every frame: walking
// every moving shape's world transform each frame would cost more than the rest of a headless frame, and a
// tenth of a second is soon enough for what becomes visible. Animators ask Seen() to skip posing what is
// off screen. Nothing allocates once the world has stopped growing.
class Visibility : public FrameSystem {
public:
    explicit Visibility(World& owner, float lookPeriod = 0.1f);
    ~Visibility() override;
    Visibility(const Visibility&) = delete;
    Visibility& operator=(const Visibility&) = delete;

    void Step(float dt, float unscaledDt) override;
    // Looks now, whatever the period.
    void Look();

    // Whether the last look saw `object`. Inline: every animator over solids asks every frame.
    bool Seen(const GameObject& object) const { return IsMarked(object.Id()); }
    // How many shapes the camera saw in the last look (a bare part under an ancestor already seen, through
    // bare groups, is not looked at, nor counted).
    int SeenShapes() const { return seenShapes; }

    // The visibility system of `world` (the one made last, as a world has one); null when it has none (tests
    // that build a bare world). Inline: every animator over solids asks every frame.
    static const Visibility* Of(const World& world) { return world.Registry<OfWorld>().system; }

private:
    // Where a world keeps its visibility system.
    struct OfWorld {
        const Visibility* system = nullptr;
    };

    struct Sighting {
        std::uint32_t generation = 0;
        std::uint32_t look = 0;   // the look that last saw the object
    };

    bool IsMarked(ObjectId id) const
    {
        return id.index < seen.size() && seen[id.index].generation == id.generation && seen[id.index].look == look;
    }
    bool SeenThroughAncestor(const MeshShape& shape) const;
    void MarkSeen(Transform* node);
    void SendBecameVisible();
    // Names `view` for the shapes' remembered answers: the last stamp while the camera has not changed.
    std::uint32_t StampOf(const Camera::ViewVolume& view);

    World& world;
    float period;
    float sinceLook = 0.0f;
    bool looked = false;
    std::vector<Sighting> seen;                // by object slot
    std::vector<ObjectId> becameVisible;   // this look's, in call order
    std::uint32_t look = 1;                // 0 is never a look that saw, so a fresh slot was not seen before
    int seenShapes = 0;
    Camera::ViewVolume lastView;
    std::uint32_t viewStamp = 0;   // 0 until the first look: no shape's answer is for it
};

}  // namespace engine
