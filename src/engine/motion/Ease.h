#pragma once

#include <cstdint>

namespace engine {

// How a tween spends its time: the share of the way covered at a share t of the duration.
// OutQuad (fast start, gentle stop) is what a tween uses unless told otherwise.
// One byte: it sits in the first cache line of a running tween, beside its clock.
enum class Ease : std::uint8_t { Linear, InOutQuad, OutQuad };

// The eased share for t in [0, 1]; t outside that range is clamped. Inline: every tween calls it every frame.
inline float Evaluate(Ease ease, float t)
{
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutQuad:
        return t * (2.0f - t);
    }
    return t;
}

}  // namespace engine
