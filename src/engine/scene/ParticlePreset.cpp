/*
 * Fills a ParticlePreset from a JSON object, checking values against fixed bounds. FromJson runs
 * the readers in a chain over a preset that already holds its defaults, and the first failure ends
 * the chain with `error` set. Rules that need finished values, the order of the lifetimes and the
 * unit length of the direction, come after the chain. Readers write straight into the preset, so
 * after a failure it may be partly filled and should not be used.
 */
#include "engine/scene/ParticlePreset.h"

#include "engine/io/JsonMembers.h"
#include "engine/io/ParsedAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr NumberBounds seconds{0.0, ParticlePreset::maxSeconds};
// Speed, direction and gravity may be negative; sizes, which have their own bounds below, may not.
constexpr NumberBounds magnitudes{-ParticlePreset::maxMagnitude, ParticlePreset::maxMagnitude};
constexpr NumberBounds sizes{0.0, ParticlePreset::maxMagnitude};
constexpr NumberBounds channels{0.0, 1.0};

// A number for the whole life, or [from, to].
bool ReadRange(const nlohmann::json& json, const char* key, NumberBounds bounds, float out[2], std::string& error)
{
    const auto it = json.find(key);
    if (it == json.end())
        return true;
    // Values are read into a local pair so that `out` keeps its defaults unless the whole member
    // is accepted.
    float pair[2] = {0.0f, 0.0f};
    if (ReadNumber(*it, bounds, pair[0])) {
        // A single 0.5 becomes {0.5, 0.5}, so users of the range need no separate case for a
        // constant.
        out[0] = out[1] = pair[0];
        return true;
    }
    // The size is tested before the elements are indexed. The order of the two is not checked
    // here, because a size such as [0.25, 0.1] rightly shrinks.
    if (it->is_array() && it->size() == 2 && ReadNumber((*it)[0], bounds, pair[0]) && ReadNumber((*it)[1], bounds, pair[1])) {
        out[0] = pair[0];
        out[1] = pair[1];
        return true;
    }
    error = std::string("\"") + key + "\" is a number or [from, to], each " + RangeText(bounds) + ", not " + Shown(*it);
    return false;
}

bool ReadVec3(const nlohmann::json& json, const char* key, Vec3& out, std::string& error)
{
    const auto it = json.find(key);
    if (it == json.end())
        return true;
    // Also read into a local, so a bad z cannot leave `out` with a new x and y.
    Vec3 v;
    if (!it->is_array() || it->size() != 3 || !ReadNumber((*it)[0], magnitudes, v.x) ||
        !ReadNumber((*it)[1], magnitudes, v.y) || !ReadNumber((*it)[2], magnitudes, v.z)) {
        error = std::string("\"") + key + "\" is [x, y, z], each " + RangeText(magnitudes) + ", not " + Shown(*it);
        return false;
    }
    out = v;
    return true;
}

// [r, g, b] or [r, g, b, a], each from 0 to 1.
bool ReadColor(const nlohmann::json& json, ParticlePreset::Color& out)
{
    if (!json.is_array() || json.size() < 3 || json.size() > 4)
        return false;
    // Alpha starts at 1, so a colour given as three channels is opaque.
    ParticlePreset::Color c;
    if (!ReadNumber(json[0], channels, c.r) || !ReadNumber(json[1], channels, c.g) || !ReadNumber(json[2], channels, c.b) ||
        (json.size() == 4 && !ReadNumber(json[3], channels, c.a)))
        return false;
    out = c;
    return true;
}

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
    // The two forms cannot be confused: a colour has three or four elements, a pair has two. [[1,
    // 0, 0], [1, 0, 0, 0]] goes from opaque red to fully transparent.
    if (it->is_array() && it->size() == 2 && ReadColor((*it)[0], preset.color[0]) && ReadColor((*it)[1], preset.color[1]))
        return true;
    error = "\"color\" is [r, g, b, a] or [[start], [end]], each channel from 0 to 1";
    return false;
}

// One of two names for a choice between two looks.
bool ReadChoice(const nlohmann::json& json, const char* key, const char* first, const char* second, bool& isFirst,
                std::string& error)
{
    // Starting from the current choice means that a name left unchanged by ReadMember passes the
    // test below and keeps the setting.
    std::string name = isFirst ? first : second;
    if (!ReadMember(json, key, name, error))
        return false;
    if (name != first && name != second) {
        error = std::string("\"") + key + "\" is \"" + first + "\" or \"" + second + "\", not " + Shown(name);
        return false;
    }
    isFirst = name == first;
    return true;
}

bool ReadLook(const nlohmann::json& json, ParticlePreset& preset, std::string& error)
{
    // ReadChoice works on a bool, so the shape is converted here and written back only once every
    // look member has been read.
    bool circle = preset.shape == ParticleShape::Circle;
    if (!ReadChoice(json, "shape", "Circle", "Square", circle, error) ||
        !ReadChoice(json, "space", "world", "local", preset.worldSpace, error) ||
        !ReadMember(json, "sprite", preset.sprite, error) || !ReadMember(json, "atlas", preset.atlas, error))
        return false;
    preset.shape = circle ? ParticleShape::Circle : ParticleShape::Square;
    return true;
}

bool ReadEmission(const nlohmann::json& json, ParticlePreset& preset, std::string& error)
{
    // A burst larger than maxParticles is accepted here; Emit cuts it to the room in the pool.
    return ReadMember(json, "burst", preset.burst, {0.0, ParticlePreset::maxBurst}, error) &&
           ReadMember(json, "rate", preset.rate, {0.0, ParticlePreset::maxRate}, error) &&
           ReadMember(json, "duration", preset.duration, seconds, error) &&
           ReadMember(json, "loop", preset.loop, error) &&
           ReadMember(json, "maxParticles", preset.maxParticles, {1.0, ParticlePreset::maxPool}, error) &&
           ReadMember(json, "spread", preset.spread, {0.0, 360.0}, error);
}

}  // namespace

bool ParticlePreset::FromJson(const nlohmann::json& json, ParticlePreset& preset, std::string& error)
{
    if (!json.is_object()) {
        error = "a preset is an object";
        return false;
    }
    if (!ReadEmission(json, preset, error) || !ReadRange(json, "lifetime", seconds, preset.lifetime, error) ||
        !ReadRange(json, "speed", magnitudes, preset.speed, error) || !ReadRange(json, "size", sizes, preset.size, error) ||
        !ReadVec3(json, "direction", preset.direction, error) || !ReadVec3(json, "gravity", preset.gravity, error) ||
        !ReadColors(json, preset, error) || !ReadLook(json, preset, error))
        return false;
    // The bounds in `seconds` let 0 through, so it is refused here. [0.6, 0.9] passes, while [0.9,
    // 0.6] and a plain 0 fail.
    if (preset.lifetime[0] <= 0.0f || preset.lifetime[1] < preset.lifetime[0]) {
        error = "\"lifetime\" is above 0 seconds, its first value not above its second";
        return false;
    }
    // RandomDirection takes this as a unit axis: left at [0, 2, 0], it would make particles leave
    // at twice the chosen speed.
    preset.direction = Normalized(preset.direction);
    return true;
}

const ParticlePreset* ParticlePreset::Load(std::string_view path)
{
    // Effects hold on to the returned pointer, so the loaded preset has to stay alive while they
    // use it.
    return LoadParsedAsset<ParticlePreset>(path, "Particle preset", FromJson);
}

}  // namespace engine
