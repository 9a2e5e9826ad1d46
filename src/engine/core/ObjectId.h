#pragma once

#include <cstdint>

namespace engine {

// A weak reference to a scene object: a slot index and the generation the slot had when the object was made.
// Anything that may outlive an object (a tween, a routine, a delayed call) keeps one of these and asks
// World::Resolve, which answers null once the object is gone.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;   // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

}  // namespace engine
