/*
 * Reads typed members out of a JSON object and words the refusal when one does not fit. Each
 * ReadMember looks its key up with Find, checks the type and any bounds, and writes its result
 * only once the checks have passed; if they fail, Refuse joins the rule and the Shown value into
 * the error. Whole numbers are checked by WholeNumberWithin, floats by ReadNumber.
 */
#include "engine/io/JsonMembers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Texts longer than this are cut in error lines: enough to recognise the value, never a flood.
constexpr size_t SHOWN_TEXT_BYTES = 40;

const nlohmann::json* Find(const nlohmann::json& object, std::string_view key)
{
    // A value that is no object has no members, so its keys read as absent and the defaults stay.
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Hands back false so that a reader can refuse in a single return statement. The error is
// replaced, not appended to.
bool Refuse(std::string_view key, std::string_view rule, const nlohmann::json& value, std::string& error)
{
    error = "\"" + std::string(key) + "\" is " + std::string(rule) + ", not " + Shown(value);
    return false;
}

std::string BoundText(double bound)
{
    const double whole = std::trunc(bound);
    // Whole bounds print without a decimal point: 100.0 gives "100", where the dump below would
    // give "100.0". The limit keeps the cast within long long; 0.5 takes the dump.
    if (whole == bound && std::fabs(bound) < 1e15)
        return std::to_string(static_cast<long long>(whole));
    return nlohmann::json(bound).dump();
}

// The value of a JSON number as a double, when it is a whole number within `bounds`. Integers are compared
// as integers, so 2^63 + 1 never rounds into range.
bool WholeNumberWithin(const nlohmann::json& value, NumberBounds bounds, double& out)
{
    // is_number_integer is true for unsigned values too, so they are kept out here and
    // range-checked in their own branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const std::int64_t n = value.get<std::int64_t>();
        out = static_cast<double>(n);
    } else if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT64_MAX))
            return false;
        out = static_cast<double>(n);
    } else if (value.is_number_float()) {
        out = value.get<double>();
        // A number written as a float counts as whole when it has no fraction: 4.0 and 1e2 pass,
        // 4.5 does not.
        if (!std::isfinite(out) || std::trunc(out) != out)
            return false;
    } else {
        return false;
    }
    return out >= bounds.min && out <= bounds.max;
}

}  // namespace

std::string Shown(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= SHOWN_TEXT_BYTES)
            break;
        // The cut counts bytes and can split a UTF-8 character; the replace handler then
        // substitutes the broken part instead of throwing.
        return nlohmann::json(text.substr(0, SHOWN_TEXT_BYTES))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "...";
    }
    default:
        break;
    }
    // Text from a file need not be UTF-8: show what it can, never throw over it.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RangeText(NumberBounds bounds) { return "from " + BoundText(bounds.min) + " to " + BoundText(bounds.max); }

std::string NumberRule(NumberBounds bounds) { return "a number " + RangeText(bounds); }

bool ReadNumber(const nlohmann::json& value, NumberBounds bounds, float& out)
{
    if (!value.is_number())
        return false;
    const double number = value.get<double>();
    if (!(number >= bounds.min && number <= bounds.max))   // NaN fails too
        return false;
    // The bounds were tested on the double, so with bounds inside the float range this cast is
    // defined.
    out = static_cast<float>(number);
    return true;
}

bool ReadMember(const nlohmann::json& object, std::string_view key, bool& out, std::string& error)
{
    const nlohmann::json* value = Find(object, key);
    if (!value)
        return true;
    if (!value->is_boolean())
        return Refuse(key, "true or false", *value, error);
    out = value->get<bool>();
    return true;
}

bool ReadMember(const nlohmann::json& object, std::string_view key, std::string& out, std::string& error)
{
    const nlohmann::json* value = Find(object, key);
    if (!value)
        return true;
    if (!value->is_string())
        return Refuse(key, "a text", *value, error);
    out = value->get<std::string>();
    return true;
}

bool ReadMember(const nlohmann::json& object, std::string_view key, int& out, NumberBounds bounds, std::string& error)
{
    const nlohmann::json* value = Find(object, key);
    if (!value)
        return true;
    // A local takes the number, because WholeNumberWithin can write it before the bounds test
    // fails.
    double number = 0.0;
    if (!WholeNumberWithin(*value, bounds, number))
        return Refuse(key, "a whole number " + RangeText(bounds), *value, error);
    // Defined because the bounds lie within the int range: 1e10 has been refused before it gets
    // here.
    out = static_cast<int>(number);
    return true;
}

bool ReadMember(const nlohmann::json& object, std::string_view key, float& out, NumberBounds bounds, std::string& error)
{
    const nlohmann::json* value = Find(object, key);
    if (!value)
        return true;
    if (!ReadNumber(*value, bounds, out))
        return Refuse(key, NumberRule(bounds), *value, error);
    return true;
}

}  // namespace engine
