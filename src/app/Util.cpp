/*
 * Turns number texts into doubles and applies small changes to images, transforms and graphics.
 * ParseNumber trims the text, lets SplitNumber check its grammar and cut it into pieces, then
 * rebuilds a plain text for the conversion; DecimalOrder is consulted only when the conversion
 * reports a value out of range. TryDoubleParse takes the same path and adds the log line. The
 * position and rotation setters read the whole vector, replace one part and write it back. Nothing
 * is remembered between calls.
 */
#include "app/Util.h"

#include "app/LocalAssetMgr.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace app {

namespace {

constexpr const char* BAD_FORMAT = "Input string was not in a correct format.";
constexpr const char* OUT_OF_RANGE = "Value was either too large or too small for a Double.";
constexpr const char* NOT_FINITE = "Value is not a finite number.";

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimWhite(std::string_view s)
{
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

// The pieces of "[sign] digits[,digits...] [. digits] [e [sign] digits]", commas removed.
struct NumberText {
    bool negative = false;
    std::string integer;
    std::string fraction;
    bool exponentNegative = false;
    std::string exponent;
};

// Walks the text once from left to right and succeeds only if that uses up every character.
// "-1,234.5e-2" gives negative, "1234", "5", exponentNegative and "2". After a false return `out`
// may hold some of the pieces.
bool SplitNumber(std::string_view s, NumberText& out)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out.negative = s[i++] == '-';
    // The size of the groups is not checked, so "1,2,3" reads as 123, while "1,,2" and a trailing
    // comma stop the loop and fail at the end.
    while (i < s.size() && IsDigit(s[i])) {
        out.integer += s[i++];
        // A group separator sits between digits only.
        if (i + 1 < s.size() && s[i] == ',' && IsDigit(s[i + 1]))
            ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            out.fraction += s[i++];
    }
    // "5." and ".5" are numbers, a lone "." or sign is not.
    if (out.integer.empty() && out.fraction.empty())
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            out.exponentNegative = s[i++] == '-';
        while (i < s.size() && IsDigit(s[i]))
            out.exponent += s[i++];
        if (out.exponent.empty())
            return false;
    }
    return i == s.size();
}

// The power of ten of the first significant digit, to tell an underflow (towards 0) from an overflow.
long long DecimalOrder(const NumberText& n)
{
    long long exponent = 0;
    // The cap lets an exponent of any length through without overflow: it leaves room for one more
    // multiplication by 10 and for the digit counts added below.
    for (char c : n.exponent)
        exponent = std::min<long long>(exponent * 10 + (c - '0'), LLONG_MAX / 100);
    if (n.exponentNegative)
        exponent = -exponent;
    // Leading zeros do not count: "0012" has order 1, and "0.005" falls through to the fraction
    // and gets -3.
    const auto firstInteger = n.integer.find_first_not_of('0');
    if (firstInteger != std::string::npos)
        return exponent + static_cast<long long>(n.integer.size() - firstInteger) - 1;
    const auto firstFraction = n.fraction.find_first_not_of('0');
    return exponent - static_cast<long long>(firstFraction == std::string::npos ? 0 : firstFraction + 1);
}

}  // namespace

std::optional<double> Util::ParseNumber(std::string_view str, std::string* reason)
{
    auto fail = [reason](const char* why) -> std::optional<double> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    NumberText n;
    if (!SplitNumber(TrimWhite(str), n))
        return fail(BAD_FORMAT);

    // The conversion gets digits without commas or sign, and an explicit "0" where the integer
    // part is absent, so ".5" goes in as "0.5".
    std::string clean = n.integer.empty() ? "0" : n.integer;
    if (!n.fraction.empty())
        clean += "." + n.fraction;
    if (!n.exponent.empty())
        clean += (n.exponentNegative ? "e-" : "e") + n.exponent;
    double parsed = 0.0;
    const auto [end, ec] = engine::chars::FromChars(clean.data(), clean.data() + clean.size(), parsed);
    if (ec == std::errc::result_out_of_range) {
        // The same error code stands for both ends of the range. "1e400" has order 400 and fails,
        // "1e-400" has order -400 and becomes zero.
        if (DecimalOrder(n) >= 0)
            return fail(OUT_OF_RANGE);
        parsed = 0.0;   // too small for a double: it reads as zero
    } else if (ec != std::errc() || end != clean.data() + clean.size()) {
        return fail(BAD_FORMAT);
    }
    if (!std::isfinite(parsed))
        return fail(NOT_FINITE);
    // The sign was kept out of the converted text, so it is put back here.
    return n.negative ? -parsed : parsed;
}

bool Util::TryDoubleParse(std::string_view str, double& value)
{
    std::string reason;
    // `value` is written only after a successful parse, so a caller can preset a default.
    const auto parsed = ParseNumber(str, &reason);
    if (!parsed) {
        engine::LogError(std::string(str) + " Error:" + reason);
        return false;
    }
    value = *parsed;
    return true;
}

void Util::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative)
{
    if (!image)
        return;
    const engine::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite)
        engine::LogError("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    // A missing sprite is passed on as null too, so the image does not go on showing its former
    // one.
    image->SetSprite(sprite);
    if (setNative)
        image->SetNativeSize();
}

void Util::SetScale(engine::Transform& trans, float scale) { trans.SetLocalScale({scale, scale, scale}); }

void Util::SetPosX(engine::Transform& trans, float x)
{
    engine::Vec3 p = trans.LocalPosition();
    p.x = x;
    trans.SetLocalPosition(p);
}

void Util::SetPosY(engine::Transform& trans, float y)
{
    engine::Vec3 p = trans.LocalPosition();
    p.y = y;
    trans.SetLocalPosition(p);
}

void Util::SetPosZ(engine::Transform& trans, float z)
{
    engine::Vec3 p = trans.LocalPosition();
    p.z = z;
    trans.SetLocalPosition(p);
}

namespace {

template <class Change>
void ChangeLocalEuler(engine::Transform& trans, Change change)
{
    engine::Vec3 angles = trans.LocalEulerAngles();
    change(angles);
    trans.SetLocalEulerAngles(angles);
}

}  // namespace

void Util::SetRotX(engine::Transform& trans, float x) { ChangeLocalEuler(trans, [x](engine::Vec3& a) { a.x = x; }); }
void Util::SetRotY(engine::Transform& trans, float y) { ChangeLocalEuler(trans, [y](engine::Vec3& a) { a.y = y; }); }
void Util::SetRotZ(engine::Transform& trans, float z) { ChangeLocalEuler(trans, [z](engine::Vec3& a) { a.z = z; }); }

void Util::SetAlpha(engine::Graphic* graphic, float alpha)
{
    if (graphic)
        graphic->color.a = alpha;
}

void Util::SetRGB(engine::Graphic* graphic, float r, float g, float b)
{
    if (!graphic)
        return;
    graphic->color.r = r;
    graphic->color.g = g;
    graphic->color.b = b;
}

}  // namespace app
