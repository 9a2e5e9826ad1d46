// ToolMgr's helpers of the starter features: circle and turn geometry, the pick ray, colour texts, language
// names, clip lengths and the rating prompt.

#include "app/ToolMgr.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace app {

namespace {

// GetCirclePoint needs radians for std::sin and std::cos; GetRotPos hands its angle on in degrees
// and does without this factor.
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// The value 0..15, or -1 for a character that is no hex digit. Callers must test for -1 before
// using the result, as HexChannels does when it refuses the whole text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The channels of "RGB", "RGBA", "RRGGBB" or "RRGGBBAA", each 0..255; nothing for any other text.
std::optional<std::array<int, 4>> HexChannels(std::string_view digits)
{
    const size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return std::nullopt;
    // Three or four characters hold one digit per channel, six or eight hold two. The accepted
    // sizes are multiples of the width, so the loop reads nothing past the end and fills at most
    // four channels.
    const size_t width = size <= 4 ? 1 : 2;
    // Alpha keeps this 255 when the text has only three channels, which makes "RGB" and "RRGGBB"
    // opaque.
    std::array<int, 4> channels{255, 255, 255, 255};
    for (size_t c = 0; c * width < size; ++c) {
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(digits[c * width + i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        // Times 17 writes the digit twice: 8 gives 8 * 16 + 8 = 136.
        channels[c] = width == 1 ? value * 17 : value;   // "F" is "FF"
    }
    return channels;
}

// The clamp keeps the result within 0..255, which the two-digit split in ColorToHex relies on. A
// channel of 0.5 gives 127.5, rounds to 128 and prints as "80".
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<engine::Vec3> ToolMgr::GetCirclePoint(engine::Vec3 center, float r, int count)
{
    std::vector<engine::Vec3> points;
    if (count < 1)
        return points;
    points.reserve(static_cast<size_t>(count));
    // The full turn is split by `count`, so the last point stops one step short of the first:
    // count 4 and r 1 give the offsets (0, 1), (1, 0), (0, -1) and (-1, 0), up to float rounding.
    const float step = 360.0f / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        // Taken from k each time instead of summed up, so rounding errors do not pile up along the
        // circle.
        const float a = step * static_cast<float>(k) * DEG_TO_RAD;
        points.push_back({center.x + r * std::sin(a), center.y + r * std::cos(a), center.z});
    }
    return points;
}

engine::Vec3 ToolMgr::GetRotPos(engine::Vec3 pos1, engine::Vec3 centerPos, float angle, bool yAxis)
{
    const engine::Quat turn = engine::Quat::AngleAxis(angle, yAxis ? engine::Vec3::Up() : engine::Vec3::Forward());
    // The turn acts on the offset from the centre, which is then added back: half a turn about z
    // takes (2, 0, 0) around (1, 0, 0) to (0, 0, 0).
    return centerPos + turn.Rotate(pos1 - centerPos);
}

std::optional<engine::Vec3> ToolMgr::RayToPoint(engine::Vec2 pos, float RAY_DIS, std::string_view layerName,
                                                const engine::Camera* camera)
{
    const int layer = engine::NameToLayer(layerName);
    // An unknown layer must leave here, because the shift below is undefined for a negative count.
    if (!camera || layer < 0)
        return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pos), RAY_DIS, hit, 1 << layer))
        return std::nullopt;
    return hit.point;
}

std::string ToolMgr::ColorToHex(engine::Graphic::Color color)
{
    constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (const float channel : {color.r, color.g, color.b}) {
        const int value = ToByte(channel);
        text += DIGITS[value / 16];
        text += DIGITS[value % 16];
    }
    return text;
}

engine::Graphic::Color ToolMgr::HexToColor(std::string_view hex)
{
    // One "#" is dropped at most; a second one reaches HexDigit and fails the parse.
    const std::string_view digits = hex.starts_with('#') ? hex.substr(1) : hex;
    const auto channels = HexChannels(digits);
    if (!channels) {
        engine::LogError("Hex " + std::string(hex) + " is not a colour");
        return {};
    }
    const auto unit = [](int value) { return static_cast<float>(value) / 255.0f; };
    return {unit((*channels)[0]), unit((*channels)[1]), unit((*channels)[2]), unit((*channels)[3])};
}

std::string ToolMgr::GetLangDesc(engine::SystemLanguage lang)
{
    using engine::SystemLanguage;
    // English has no row: the return after the loop serves it together with the languages not
    // listed.
    static constexpr std::pair<SystemLanguage, const char*> NAMES[] = {
        {SystemLanguage::ChineseSimplified, "简体中文"}, {SystemLanguage::ChineseTraditional, "繁體中文"},
        {SystemLanguage::French, "Français"},          {SystemLanguage::German, "Deutsch"},
        {SystemLanguage::Indonesian, "Bahasa Indonesia"}, {SystemLanguage::Italian, "Italiano"},
        {SystemLanguage::Japanese, "日本語"},            {SystemLanguage::Korean, "한국어"},
        {SystemLanguage::Portuguese, "Português"},     {SystemLanguage::Russian, "Русский"},
        {SystemLanguage::Spanish, "Español"},          {SystemLanguage::Thai, "ไทย"},
        {SystemLanguage::Turkish, "Türkçe"},           {SystemLanguage::Vietnamese, "Tiếng Việt"}};
    for (const auto& [language, name] : NAMES)
        if (language == lang)
            return name;
    return "English";
}

float ToolMgr::GetAnimatorClipTime(const engine::Animator* anim, std::string_view clipName)
{
    if (!anim)
        return 0.0f;
    // States are searched in order and may have no clip, hence the null test; the first match
    // decides.
    for (const engine::AnimatorController::State& state : anim->Controller().states)
        if (state.clip && state.clip->name == clipName)
            return state.clip->length;
    return 0.0f;
}

void ToolMgr::ShowRate() const { engine::LogInfo("Show Rate"); }

}  // namespace app
