#pragma once

#include <cstdint>

namespace engine {

// Names one started routine; stopping a finished or stopped routine by its handle does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    constexpr bool operator==(const RoutineHandle&) const = default;
    constexpr explicit operator bool() const { return id != 0; }
};

}  // namespace engine
