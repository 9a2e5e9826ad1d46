/*
 * Turns the JSON of an animation clip into curves of timed keys and works out a curve's value at a
 * given time. Load hands FromJson to the asset loader. FromJson reads the clip's own members and
 * passes each curve to ParseCurve, which checks the keys one by one and appends them in order.
 * Parsing stops at the first broken rule, and the error text travels up through the shared string.
 * Sample relies on what ParseCurve enforces, at least one key and times that never go back, and
 * does not check it again.
 */
#include "engine/scene/AnimationClip.h"

#include "engine/core/Math.h"
#include "engine/io/JsonMembers.h"
#include "engine/io/ParsedAsset.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {

namespace {

bool ParseProperty(const std::string& name, ClipProperty& property)
{
    static const std::map<std::string, ClipProperty, std::less<>> names = {
        {"position", ClipProperty::Position}, {"rotation", ClipProperty::Rotation}, {"scale", ClipProperty::Scale},
        {"active", ClipProperty::Active},     {"color", ClipProperty::Color},       {"alpha", ClipProperty::Alpha}};
    const auto it = names.find(name);
    if (it == names.end())
        return false;
    property = it->second;
    return true;
}

bool ParseInterpolation(const std::string& name, KeyInterpolation& interpolation)
{
    if (name == "linear")
        interpolation = KeyInterpolation::Linear;
    else if (name == "ease")
        interpolation = KeyInterpolation::Ease;
    else if (name == "step")
        interpolation = KeyInterpolation::Step;
    else
        return false;
    return true;
}

// Key times are held to the longest length a clip may have, not to the length of their own clip,
// so a key past the clip's end still parses.
constexpr NumberBounds keyTimes{0.0, AnimationClip::maxLength};
constexpr NumberBounds keyValues{-AnimationClip::maxKeyValue, AnimationClip::maxKeyValue};

// A property of width 1 takes a bare number or a list of one: 0.5 and [0.5] read the same. Slots
// from width up are left untouched, so they stay zero in a fresh key and blend to zero in Sample.
bool ParseValue(const nlohmann::json& json, int width, AnimationClip::Value& value)
{
    if (width == 1 && json.is_number())
        return ReadNumber(json, keyValues, value[0]);
    if (!json.is_array() || static_cast<int>(json.size()) != width)
        return false;
    for (int i = 0; i < width; ++i)
        if (!ReadNumber(json[static_cast<size_t>(i)], keyValues, value[static_cast<size_t>(i)]))
            return false;
    return true;
}

bool ParseKey(const nlohmann::json& json, int width, AnimationClip::Key& key, std::string& error)
{
    if (!json.is_array() || json.size() < 2 || json.size() > 3) {
        error = "a key is [time, value] or [time, value, interpolation]";
        return false;
    }
    if (!ReadNumber(json[0], keyTimes, key.time)) {
        error = "a key's time is " + NumberRule(keyTimes) + " seconds, not " + Shown(json[0]);
        return false;
    }
    if (!ParseValue(json[1], width, key.value)) {
        error = "a key's value needs " + std::to_string(width) + " number(s), each " + RangeText(keyValues);
        return false;
    }
    // The type test must come before get, which throws on JSON that is not a string. A key of two
    // elements skips all this and keeps the linear default.
    if (json.size() == 3 && (!json[2].is_string() || !ParseInterpolation(json[2].get<std::string>(), key.interpolation))) {
        error = "a key's interpolation is \"linear\", \"ease\" or \"step\"";
        return false;
    }
    return true;
}

// Rotation keys are written as Euler degrees and kept as quaternions, each on the side of the one before, so
// sampling is a blend of four numbers (normalized when applied) rather than three sines and cosines a frame.
void ToQuaternion(AnimationClip::Key& key, const AnimationClip::Key* previous)
{
    Quat q = Quat::FromEuler({key.value[0], key.value[1], key.value[2]});
    if (previous) {
        const auto& p = previous->value;
        // q and -q are the same rotation, but blending towards the one with a negative dot product
        // goes the long way round. After a key at 0 degrees, one at 270 about y is thus reached by
        // turning 90 degrees back.
        if (p[0] * q.x + p[1] * q.y + p[2] * q.z + p[3] * q.w < 0.0f)
            q = {-q.x, -q.y, -q.z, -q.w};
    }
    key.value = {q.x, q.y, q.z, q.w};
}

bool ParseCurve(const nlohmann::json& json, AnimationClip::Curve& curve, std::string& error)
{
    if (!json.is_object() || !json.contains("property") || !json["property"].is_string() ||
        !ParseProperty(json["property"].get<std::string>(), curve.property)) {
        error = "a curve needs a property: position, rotation, scale, active, color or alpha";
        return false;
    }
    if (!ReadMember(json, "path", curve.path, error))
        return false;
    const auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array() || keys->empty()) {
        error = "the curve of \"" + curve.path + "\" has no keys";
        return false;
    }
    const int width = AnimationClip::Width(curve.property);
    for (const auto& k : *keys) {
        AnimationClip::Key key;
        if (!ParseKey(k, width, key, error)) {
            error = "the curve of \"" + curve.path + "\": " + error;
            return false;
        }
        // Equal times pass, which allows a jump: with two keys at 0.2 between others, Sample
        // blends towards the first before 0.2 and starts from the second at 0.2.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) {
            error = "the keys of \"" + curve.path + "\" are not in time order";
            return false;
        }
        // The previous key is already a quaternion on its chosen side, so each key follows the
        // whole chain before it.
        if (curve.property == ClipProperty::Rotation)
            ToQuaternion(key, curve.keys.empty() ? nullptr : &curve.keys.back());
        curve.keys.push_back(key);
    }
    return true;
}

// Maps the fraction of the way between two keys to the share of the second key's value. Ease turns
// 0.25 into 0.0625 * 2.5 = 0.15625 and leaves 0, 0.5 and 1 as they are; step stays at 0, which
// holds the first key.
float Blend(KeyInterpolation interpolation, float t)
{
    switch (interpolation) {
    case KeyInterpolation::Linear:
        return t;
    case KeyInterpolation::Ease:
        return t * t * (3.0f - 2.0f * t);
    case KeyInterpolation::Step:
        return 0.0f;
    }
    return t;
}

}  // namespace

// Counts the numbers written in the JSON: rotation has three angles here, though its stored key
// fills all four slots.
int AnimationClip::Width(ClipProperty property)
{
    switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Rotation:
    case ClipProperty::Scale:
        return 3;
    case ClipProperty::Color:
        return 4;
    case ClipProperty::Active:
    case ClipProperty::Alpha:
        return 1;
    }
    return 1;
}

// On failure the clip may be partly filled, with the curves before the bad one already added, so a
// caller should use it only when this returns true.
bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& clip, std::string& error)
{
    constexpr NumberBounds lengths{minLength, maxLength};
    if (!json.is_object() || !json.contains("length")) {
        error = "a clip needs a \"length\", " + NumberRule(lengths) + " seconds";
        return false;
    }
    if (!ReadMember(json, "length", clip.length, lengths, error) || !ReadMember(json, "name", clip.name, error) ||
        !ReadMember(json, "loop", clip.loop, error))
        return false;
    clip.curves.clear();
    // A clip without curves is valid and simply has a length.
    if (const auto it = json.find("curves"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"curves\" is a list";
            return false;
        }
        for (const auto& c : *it) {
            Curve curve;
            if (!ParseCurve(c, curve, error))
                return false;
            clip.curves.push_back(std::move(curve));
        }
    }
    return true;
}

const AnimationClip* AnimationClip::Load(std::string_view path)
{
    // Clips are shared by every animator that plays them; one without a name is named after its file.
    return LoadParsedAsset<AnimationClip>(path, "Animation clip", [path](const nlohmann::json& json, AnimationClip& clip,
                                                                         std::string& error) {
        if (!FromJson(json, clip, error))
            return false;
        // The name is what follows the last slash, "Walk" for "Anim/Chicken/Walk". Without a
        // slash, rfind gives npos, and adding 1 wraps it to 0, which keeps the whole path.
        if (clip.name.empty())
            clip.name = std::string(path.substr(path.rfind('/') + 1));
        return true;
    });
}

AnimationClip::Value AnimationClip::Sample(const Curve& curve, float time)
{
    const std::vector<Key>& keys = curve.keys;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The two clamps above leave a time strictly between the first and last key, so there are at
    // least two keys and the search stops at the last one at the latest.
    size_t next = 1;
    while (keys[next].time <= time)
        ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float span = b.time - a.time;
    // The key being left decides the interpolation. With keys 0.05 at 0.25 (ease) and 0 at 0.5,
    // time 0.3125 is a quarter of the way, eased to 0.15625, giving about 0.042.
    const float t = span > 0.0f ? Blend(a.interpolation, (time - a.time) / span) : 1.0f;
    Value out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

}  // namespace engine
