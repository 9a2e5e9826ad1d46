#include "engine/io/PrefsText.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Doubles below this narrow to a finite float (FLT_MAX plus half its last step; the tie rounds to infinity).
constexpr double floatLimit = 0x1.ffffffp+127;

std::string Dumped(std::string_view text, nlohmann::json::error_handler_t handler)
{
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, handler);
}

// JSON text of a key or a string value: quotes, backslashes and control characters escaped, everything
// else (Chinese included) kept as it is. Bytes that are not UTF-8 have no JSON form.
std::string Quoted(std::string_view text, std::string_view key)
{
    try {
        return Dumped(text, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        const auto replaced = Dumped(text, nlohmann::json::error_handler_t::replace);
        LogWarning("PlayerPrefs: " + replaced + " (key " + Dumped(key, nlohmann::json::error_handler_t::replace) +
                   ") is not UTF-8 text; it is saved with replacement characters");
        return replaced;
    }
}

// Whether `text`, read the way Parse reads it (as a double, then narrowed), gives back `value` bit for bit.
bool ReadsBackAs(const std::string& text, float value)
{
    double parsed = 0.0;
    const auto [end, error] = chars::FromChars(text.data(), text.data() + text.size(), parsed);
    const float narrowed = static_cast<float>(parsed);
    return error == std::errc() && std::memcmp(&narrowed, &value, sizeof value) == 0;
}

template <class Number>
std::string ShortestText(Number value)
{
    char buffer[64];
    const auto result = chars::ToChars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // "3" would read back as an integer, and "-0" as plain zero: keep every float looking like one.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// The text between the parts of the file: indented lines for people, or nothing between the tokens.
struct Spacing {
    const char* open;          // after the opening brace of the file
    const char* kind;          // before a kind's name
    const char* colon;         // after a name
    const char* member;        // before a kind's first member and after each comma
    const char* closeMembers;  // before a non-empty kind's closing brace
    const char* nextKind;      // after a kind that has a kind after it
    const char* lastKind;      // after the last kind
};
constexpr Spacing pretty{"\n", "  ", ": ", "\n    ", "\n  ", ",\n", "\n"};
constexpr Spacing compact{"", "", ":", "", "", ",", ""};

template <class Map, class WriteValue>
void FormatKind(std::string& out, const Spacing& spacing, std::string_view kind, const Map& map,
                WriteValue writeValue, bool last)
{
    out += spacing.kind;
    out += "\"";
    out += kind;
    out += "\"";
    out += spacing.colon;
    out += "{";
    bool first = true;
    for (const auto& [key, value] : map) {
        std::string valueText;
        if (!writeValue(key, value, valueText))
            continue;
        if (!first)
            out += ",";
        out += spacing.member;
        out += Quoted(key, key);
        out += spacing.colon;
        out += valueText;
        first = false;
    }
    if (!first)
        out += spacing.closeMembers;
    out += "}";
    out += last ? spacing.lastKind : spacing.nextKind;
}

std::string Described(std::string_view kind, const std::string& key)
{
    return "\"" + std::string(kind) + "\" member " + nlohmann::json(key).dump();
}

bool ReadInt(const nlohmann::json& value, int& out)
{
    // A whole number written with a point (3.0, as a hand edit or another tool may write it) loses nothing.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
            return false;
        out = static_cast<int>(d);
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!value.is_number_integer())
        return false;
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(n);
    return true;
}

bool ReadFloat(const nlohmann::json& value, float& out)
{
    if (!value.is_number())
        return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= floatLimit)
        return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadString(const nlohmann::json& value, std::string& out)
{
    if (!value.is_string())
        return false;
    out = value.get<std::string>();
    return true;
}

// A value of the wrong kind costs that value only: it is left out, with a line naming it in `leftOut`.
// A kind that is no object of values at all costs that kind only: it reads as empty.
template <class Map, class ReadValue>
void ParseKind(const nlohmann::json& members, std::string_view kind, Map& map, ReadValue readValue,
               const char* expected, std::vector<std::string>& leftOut)
{
    if (!members.is_object()) {
        leftOut.push_back("\"" + std::string(kind) + "\" member is not an object of values (a JSON " +
                          members.type_name() + ")");
        return;
    }
    for (const auto& [key, value] : members.items()) {
        typename Map::mapped_type read{};
        if (readValue(value, read))
            map[key] = std::move(read);
        else
            leftOut.push_back(Described(kind, key) + " is not " + expected);
    }
}

}  // namespace

std::string PrefsText::FloatText(float value)
{
    std::string text = ShortestText(value);
    // The shortest float text can sit so near the midway point between two floats that reading it as a
    // double and narrowing lands on the neighbour (7.038531e-26 does); the double's own text never does.
    if (!ReadsBackAs(text, value))
        text = ShortestText(static_cast<double>(value));
    return text;
}

std::string PrefsText::Format(const PrefsValues& values, Layout layout)
{
    const Spacing& spacing = layout == Layout::Pretty ? pretty : compact;
    std::string out = "{";
    out += spacing.open;
    FormatKind(out, spacing, "int", values.ints, [](const std::string&, int v, std::string& text) {
        text = std::to_string(v);
        return true;
    }, false);
    FormatKind(out, spacing, "float", values.floats, [](const std::string& key, float v, std::string& text) {
        if (!std::isfinite(v)) {
            LogWarning("PlayerPrefs: the float under the key " + Quoted(key, key) +
                       " is not a finite number and is not saved");
            return false;
        }
        text = FloatText(v);
        return true;
    }, false);
    FormatKind(out, spacing, "string", values.strings, [](const std::string& key, const std::string& v, std::string& text) {
        text = Quoted(v, key);
        return true;
    }, true);
    out += "}\n";
    return out;
}

std::optional<PrefsValues> PrefsText::Parse(std::string_view text, std::string& reason,
                                            std::vector<std::string>& leftOut)
{
    Json::Failure failure;
    const auto root = Json::Parse(text, failure);
    if (!root) {
        reason = "not JSON: " + failure.reason;
        return std::nullopt;
    }
    if (!root->is_object()) {
        reason = "the top level is not an object";
        return std::nullopt;
    }
    PrefsValues values;
    for (const auto& [kind, members] : root->items()) {
        if (kind == "int")
            ParseKind(members, kind, values.ints, ReadInt, "a 32-bit integer", leftOut);
        else if (kind == "float")
            ParseKind(members, kind, values.floats, ReadFloat, "a number in the float range", leftOut);
        else if (kind == "string")
            ParseKind(members, kind, values.strings, ReadString, "a string", leftOut);
        else
            // A later version's "version" or a tool's note: what this game cannot use, it does not keep.
            leftOut.push_back("top-level member " + nlohmann::json(kind).dump() +
                              " is none of \"int\", \"float\", \"string\"");
    }
    return values;
}

}  // namespace engine
