/*
 * Turns a preset's JSON into a checked ParticlePreset. FromJson reads the plain values first, then
 * has the Read helpers handle fields that come in several forms, and stops at the first problem
 * with a message in `error`. For most fields a missing key keeps the value the preset already has,
 * so a file need only name what differs from the defaults. ParticleEffect relies on the limits
 * checked here and does not check them again.
 */
#include "engine/scene/ParticlePreset.h"

#include "engine/io/ParsedAsset.h"

#include <nlohmann/json.hpp>


namespace engine {

namespace {

// The largest pool an effect may ask for: enough for any smoke or burst, small enough that a typo does not
// reserve megabytes.
constexpr int MAX_POOL = 4096;

// A single number fills both ends, so 2 reads as [2, 2]. The order of the two ends is not checked
// here; FromJson does that for the lifetime alone, so speed and size may run downwards.
bool ReadRange(const nlohmann::json& json, const char* key, float out[2], std::string& error)
{
    const auto it = json.find(key);
    if (it == json.end())
        return true;
    if (it->is_number()) {
        out[0] = out[1] = it->get<float>();
        return true;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out[0] = (*it)[0].get<float>();
        out[1] = (*it)[1].get<float>();
        return true;
    }
    error = std::string("\"") + key + "\" is a number or [from, to]";
    return false;
}

bool ReadVec3(const nlohmann::json& json, const char* key, Vec3& out, std::string& error)
{
    const auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!it->is_array() || it->size() != 3) {
        error = std::string("\"") + key + "\" is [x, y, z]";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

// Leaves `out` untouched when it returns false for a wrong shape, which lets ReadColors try the
// single colour first.
bool ReadColor(const nlohmann::json& json, ParticlePreset::Color& out)
{
    if (!json.is_array() || json.size() < 3)
        return false;
    out = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json.size() > 3 ? json[3].get<float>() : 1.0f};
    return true;
}

// The two forms are told apart by length: [[1, 0, 0], [0, 0, 1]] has two entries, too few for a
// single colour, so it falls through to the pair. A pair must have exactly two entries.
bool ReadColors(const nlohmann::json& json, ParticlePreset& preset, std::string& error)
{
    const auto it = json.find("color");
    if (it == json.end())
        return true;
    // One colour for the whole life, or [start, end].
    if (ReadColor(*it, preset.color[0])) {
        preset.color[1] = preset.color[0];
        return true;
    }
    if (it->is_array() && it->size() == 2 && ReadColor((*it)[0], preset.color[0]) && ReadColor((*it)[1], preset.color[1]))
        return true;
    error = "\"color\" is [r, g, b, a] or [[start], [end]]";
    return false;
}

// Shape, sprite and space fall back to fixed values when their key is missing, not to what the
// preset held; only the atlas keeps its own.
bool ReadLook(const nlohmann::json& json, ParticlePreset& preset, std::string& error)
{
    const std::string shape = json.value("shape", "Circle");
    if (shape == "Circle")
        preset.shape = ParticleShape::Circle;
    else if (shape == "Square")
        preset.shape = ParticleShape::Square;
    else {
        error = "\"shape\" is \"Circle\" or \"Square\"";
        return false;
    }
    preset.sprite = json.value("sprite", "");
    preset.atlas = json.value("atlas", preset.atlas);
    const std::string space = json.value("space", "world");
    if (space != "world" && space != "local") {
        error = "\"space\" is \"world\" or \"local\"";
        return false;
    }
    preset.worldSpace = space == "world";
    return true;
}

}  // namespace

// Fills `preset` as it goes, so after false it holds a mix of new and old values and is not fit
// for use.
bool ParticlePreset::FromJson(const nlohmann::json& json, ParticlePreset& preset, std::string& error)
{
    if (!json.is_object()) {
        error = "a preset is an object";
        return false;
    }
    preset.burst = json.value("burst", preset.burst);
    preset.rate = json.value("rate", preset.rate);
    preset.duration = json.value("duration", preset.duration);
    preset.loop = json.value("loop", preset.loop);
    preset.maxParticles = json.value("maxParticles", preset.maxParticles);
    preset.spread = json.value("spread", preset.spread);
    // The pool size is later cast to an unsigned size and reserved, where a negative number would
    // turn into a huge one.
    if (preset.maxParticles < 1 || preset.maxParticles > MAX_POOL) {
        error = "\"maxParticles\" is 1 to " + std::to_string(MAX_POOL);
        return false;
    }
    if (preset.burst < 0 || preset.rate < 0.0f || preset.duration < 0.0f) {
        error = "\"burst\", \"rate\" and \"duration\" are not negative";
        return false;
    }
    if (!ReadRange(json, "lifetime", preset.lifetime, error) || !ReadRange(json, "speed", preset.speed, error) ||
        !ReadRange(json, "size", preset.size, error) || !ReadVec3(json, "direction", preset.direction, error) ||
        !ReadVec3(json, "gravity", preset.gravity, error) || !ReadColors(json, preset, error) ||
        !ReadLook(json, preset, error))
        return false;
    // With the first end above 0 and the second not below it, every lifetime drawn between them is
    // above 0 too.
    if (preset.lifetime[0] <= 0.0f || preset.lifetime[1] < preset.lifetime[0]) {
        error = "\"lifetime\" is above 0 seconds, its first value not above its second";
        return false;
    }
    // RandomDirection uses this as one axis of a unit basis; a longer vector would stretch the
    // directions and so the speeds.
    preset.direction = Normalized(preset.direction);
    return true;
}

// Returns null on failure, and ParticleEffect::SetPreset accepts that.
const ParticlePreset* ParticlePreset::Load(std::string_view path)
{
    return LoadParsedAsset<ParticlePreset>(path, "Particle preset", FromJson);
}

}  // namespace engine
