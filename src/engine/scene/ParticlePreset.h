#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

enum class ParticleShape { Circle, Square };

// How a particle effect looks and moves, shared by every effect that names it. Units are those of the space
// the effect lives in: world units in the scene, UI units on a screen-space canvas. Assets live below the
// assets folder ("Effects/CoinBurst"):
//   {"burst": 24, "rate": 0, "duration": 0.5, "loop": false, "maxParticles": 32,
//    "lifetime": [0.6, 0.9], "speed": [2, 4], "direction": [0, 1, 0], "spread": 35, "gravity": [0, -9.8, 0],
//    "size": [0.25, 0.1], "color": [[1, 0.85, 0.1, 1], [1, 0.7, 0, 0]], "shape": "Circle",
//    "sprite": "icon_coin", "atlas": "UI", "space": "world"}
// `burst` particles leave at Play, then `rate` a second for `duration` seconds (for as long as it plays when
// it loops); each lives a random time in `lifetime`, leaves at a random speed in `speed` in a random
// direction within `spread` degrees of `direction` (turned with the node), falls with `gravity`, and its
// size and colour go from the first to the second value over its life. A sprite, when given, is drawn
// tinted by the colour; else the shape. In "world" space particles stay where they were emitted when the
// node moves; in "local" space they move with it.
// Every member is checked for its type and range; a preset that breaks a rule is malformed, with an error
// naming the member. The bounds lie far beyond any effect: a pool of 1 to maxPool particles, a burst of at
// most maxBurst, at most maxRate a second, times (duration, lifetime) up to an hour, speeds, sizes, gravity
// and direction within maxMagnitude units (UI effects move in UI units, hundreds a second), a spread of 0 to
// 360 degrees and colour channels from 0 to 1.
struct ParticlePreset {
    // The largest pool an effect may ask for: enough for any smoke or burst, small enough that a typo does not
    // reserve megabytes.
    static constexpr int maxPool = 4096;
    static constexpr int maxBurst = 100000;
    static constexpr double maxRate = 100000.0;   // particles a second
    static constexpr double maxSeconds = 3600.0;
    static constexpr double maxMagnitude = 100000.0;

    int burst = 10;
    float rate = 0.0f;
    float duration = 1.0f;
    bool loop = false;
    int maxParticles = 32;
    float lifetime[2] = {1.0f, 1.0f};
    float speed[2] = {1.0f, 2.0f};
    Vec3 direction = Vec3::Up();
    float spread = 30.0f;
    Vec3 gravity{0.0f, -9.8f, 0.0f};
    float size[2] = {0.2f, 0.2f};
    struct Color { float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f; } color[2];
    ParticleShape shape = ParticleShape::Circle;
    std::string sprite;
    std::string atlas = "UI";
    bool worldSpace = true;

    // The preset at `path`, parsed once and kept; null (after one logged error) when missing or malformed.
    static const ParticlePreset* Load(std::string_view path);
    // False with `error` set when the JSON is not a preset.
    static bool FromJson(const nlohmann::json& json, ParticlePreset& preset, std::string& error);
};

}  // namespace engine
