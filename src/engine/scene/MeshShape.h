#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class World;

// Blob: a soft round shadow, a flat disc of `size` x by z lying in the object's plane, darkest at its centre
// and fading out to its rim; drawn with the translucent shapes, and no part of an object's bounds.
enum class ShapeKind { Box, Sphere, Cylinder, Blob };

// A plain coloured solid drawn for its scene object: a box, a sphere or an upright cylinder of `size` (full
// extents along x, y and z before the object's scale), centred on the object. Template fields:
// {"type": "MeshShape", "shape": "Box", "color": [1, 0.8, 0.2, 1], "size": [1, 1, 1]}.
class MeshShape : public Component {
    // What IsSeenBy(view, stamp) answered last, and for what; stamp 0 is no answer yet. First, and the size
    // after it: the camera reads them for every shape at every look, and beside the component's own fields
    // they share as few cache lines as they can.
    struct Sighting {
        std::uint32_t viewStamp = 0;
        unsigned transformVersion = 0;
        Vec3 size;
        bool seen = false;
    };
    mutable Sighting lastSighting;

public:
    Vec3 size = Vec3::One();
    ShapeKind shape = ShapeKind::Box;
    struct Color { float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f; } color;

    // Every active and enabled shape of `world`, in the order they were enabled; the renderer walks this
    // instead of the whole scene.
    static const std::vector<MeshShape*>& Visible(const World& world);
    // The same shapes in the same order, with a null wherever a shape was disabled since the list was last
    // closed up: for a reader that walks it once and skips the holes, closing them would cost more.
    static const std::vector<MeshShape*>& VisibleWithHoles(const World& world);

    // Half the diagonal of the scaled solid: a sphere around the object's position that holds all of it.
    float BoundingRadius() const;
    bool IsSeenBy(const Camera::ViewVolume& view) const;
    // The same answer, remembered for a view named by `viewStamp` (whoever looks gives a changed view a new
    // stamp, never 0): while the shape's world transform (its version) and size stay as they were, the last
    // answer stands, and most of a factory stands still between two looks.
    bool IsSeenBy(const Camera::ViewVolume& view, std::uint32_t viewStamp) const;
    // What IsSeenBy(view, viewStamp) would answer from memory, working nothing out: None when it would have
    // to work the answer out. Inline: the camera asks it of every shape at every look, and most of them
    // stand still out of sight.
    enum class Memory { None, Unseen, Seen };
    Memory Remembered(std::uint32_t viewStamp) const
    {
        if (!RemembersAnswerFor(viewStamp))
            return Memory::None;
        return lastSighting.seen ? Memory::Seen : Memory::Unseen;
    }
    // IsSeenBy(view, viewStamp) where Remembered(viewStamp) answered None: works the answer out and
    // remembers it.
    bool WorkOutSeenBy(const Camera::ViewVolume& view, std::uint32_t viewStamp) const;

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;

private:
    struct ShapeList;

    std::size_t visibleIndex = 0;   // its place in the list of enabled shapes while enabled

    bool RemembersAnswerFor(std::uint32_t viewStamp) const
    {
        return lastSighting.viewStamp == viewStamp && lastSighting.transformVersion == transform().Version() &&
               SameBits(lastSighting.size, size);   // a -0 for a +0 only works the same answer out again
    }
};

}  // namespace engine
