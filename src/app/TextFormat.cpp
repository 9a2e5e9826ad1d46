/*
 * Turns values and times into text that does not depend on the process locale. FormatWithValues
 * scans its format once from left to right and gets each placeholder's text from ValueText, which
 * picks the conversion by the type stored in the std::any. Inserted text is not scanned again, so
 * braces inside a value stay as they are.
 */
#include "app/TextFormat.h"

#include "engine/core/FloatChars.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace app {

namespace {

template <class N>
std::string NumberText(N value)
{
    char buffer[64];
    std::to_chars_result result;
    if constexpr (std::is_floating_point_v<N>)
        result = engine::chars::ToChars(buffer, buffer + sizeof buffer, value);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// any_cast matches the exact stored type and converts nothing: an unsigned value, for one, gives
// nullopt and its placeholder stays. long and int64_t are both tried because they are different
// types on some platforms.
std::optional<std::string> ValueText(const std::any& v)
{
    if (const auto* s = std::any_cast<std::string>(&v))
        return *s;
    if (const auto* s = std::any_cast<const char*>(&v))
        return std::string(*s);
    if (const auto* s = std::any_cast<std::string_view>(&v))
        return std::string(*s);
    if (const auto* i = std::any_cast<int>(&v))
        return NumberText(*i);
    if (const auto* l = std::any_cast<long>(&v))
        return NumberText(*l);
    if (const auto* l = std::any_cast<std::int64_t>(&v))
        return NumberText(*l);
    if (const auto* f = std::any_cast<float>(&v))
        return NumberText(*f);
    if (const auto* d = std::any_cast<double>(&v))
        return NumberText(*d);
    if (const auto* b = std::any_cast<bool>(&v))
        return std::string(*b ? "True" : "False");
    return std::nullopt;
}

}  // namespace

std::string FormatWithValues(std::string_view format, Payload values)
{
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and not as
        // a value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                size_t index = 0;
                const auto digits = format.substr(i + 1, close - i - 1);
                const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole text between the braces must be a number: "{0:F2}" stops at the colon
                // and "{}" has no digits. On any failure only the "{" is copied below, and the
                // scan carries on with the character after it.
                if (ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty() &&
                    index < values.size())
                    if (const auto text = ValueText(values[index])) {
                        out += *text;
                        i = close;
                        continue;
                    }
            }
        }
        out += c;
    }
    return out;
}

std::string DateTimeText(std::chrono::sys_seconds time)
{
    // floor rounds down before 1970 as well, which keeps secondOfDay within 0 to 86399.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const long long secondOfDay = (time - day).count();
    const long long hours = secondOfDay / 3600;
    // Hours 0 and 12 both show as 12. For 15:04:05, secondOfDay is 54245, hours is 15 and hour12
    // is 3, giving "3:04:05 PM".
    const long long hour12 = hours % 12 == 0 ? 12 : hours % 12;
    auto twoDigits = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(static_cast<unsigned>(date.month())) + "/" + std::to_string(static_cast<unsigned>(date.day())) +
           "/" + std::to_string(static_cast<int>(date.year())) + " " + std::to_string(hour12) + ":" +
           twoDigits(secondOfDay / 60 % 60) + ":" + twoDigits(secondOfDay % 60) + (hours < 12 ? " AM" : " PM");
}

}  // namespace app
