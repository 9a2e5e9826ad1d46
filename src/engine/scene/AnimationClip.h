#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a curve drives on its node. Position, rotation (Euler degrees) and scale are relative to the pose the
// node had when its animator bound it: a position curve adds to the rest position, a rotation curve turns
// from the rest rotation and a scale curve multiplies the rest scale, so one clip serves every copy of a
// model wherever it stands. Active, colour and alpha are absolute; colour and alpha drive the node's
// MeshShape, Image or Text (alpha drives a CanvasGroup first when the node has one).
enum class ClipProperty { Position, Rotation, Scale, Active, Color, Alpha };

// How a key moves on to the next one: straight, eased in and out, or holding its value until the next key.
enum class KeyInterpolation { Linear, Ease, Step };

// A clip: curves over the animated node ("" ) and its descendants by relative slash path, each a list of
// keys in time order. Assets live below the assets folder ("Anim/Chicken/Walk"):
//   {"length": 0.5, "loop": true, "curves": [
//     {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.25, [0, 0.05, 0], "ease"], ...]},
//     {"path": "Head/Comb", "property": "active", "keys": [[0, 1, "step"], [0.4, 0]]}]}
// A key is [time, value, interpolation]; a value is a number for active and alpha, three numbers for the
// transform properties and four (r, g, b, a) for colour; the interpolation is "linear" (the default),
// "ease" or "step" and shapes the way from this key to the next. A rotation key's value is kept as the
// quaternion (x, y, z, w) of its Euler angles, so keys turn the short way, less than half a turn apart.
// Every member is checked for its type and range: a clip lasts from a millisecond to an hour (a shorter one
// would overflow its normalized time), key times lie within that hour and key values within a million units
// (or degrees); a clip that breaks a rule is malformed, with an error naming the member.
class AnimationClip {
public:
    using Value = std::array<float, 4>;

    // Bounds are doubles, as the JSON numbers they check are: 0.001 is the decimal a designer writes.
    static constexpr double minLength = 0.001;   // seconds
    static constexpr double maxLength = 3600.0;
    static constexpr double maxKeyValue = 1e6;

    struct Key {
        float time = 0.0f;
        Value value{};
        KeyInterpolation interpolation = KeyInterpolation::Linear;
    };
    struct Curve {
        std::string path;
        ClipProperty property = ClipProperty::Position;
        std::vector<Key> keys;
    };

    std::string name;
    float length = 0.0f;   // seconds at speed 1
    bool loop = false;
    std::vector<Curve> curves;

    // The clip at `path` below the assets folder, parsed once and kept; null (after one logged error) when it
    // is missing or malformed.
    static const AnimationClip* Load(std::string_view path);
    // A clip from its JSON; false with `error` set when the JSON is not a clip.
    static bool FromJson(const nlohmann::json& json, AnimationClip& clip, std::string& error);

    // The curve's value at `time` seconds (clamped to its first and last key); no allocation.
    static Value Sample(const Curve& curve, float time);
    // The number of floats a property's value has.
    static int Width(ClipProperty property);
};

}  // namespace engine
