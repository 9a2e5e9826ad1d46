#pragma once

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::chars {

// Floating-point text conversions with the results of std::to_chars and std::from_chars, for a C++ library
// that lacks them (Debian's emscripten). They go through printf and strtod, which are exact in the "C" locale
// the game runs in: the shortest text is the fewest significant digits that read back to the same value,
// written fixed or scientific, whichever is shorter (fixed on a tie), exactly as std::to_chars chooses.

namespace detail {

inline double ReadBack(const char* text, double) { return std::strtod(text, nullptr); }
inline float ReadBack(const char* text, float) { return std::strtof(text, nullptr); }

inline std::to_chars_result Put(char* first, char* last, const std::string& text)
{
    if (static_cast<size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The digits and decimal exponent of |value| at `precision` significant digits ("%.Ne" parsed apart).
inline void Digits(double magnitude, int precision, std::string& digits, int& exponent)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
    digits.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

// A whole number too long for its shortest digits is written with its exact digits, as printf's "%.0f" does
// ("52111765915303936", not "52111765915303940").
inline std::string FixedForm(const std::string& digits, int exponent, double magnitude)
{
    const int count = static_cast<int>(digits.size());
    if (exponent < 0)
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent + 1 > count) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        return buffer;
    }
    if (exponent + 1 == count)
        return digits;
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

inline std::string ScientificForm(const std::string& digits, int exponent)
{
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text + tail;
}

template <class Float>
std::string SpecialText(Float value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return std::signbit(value) ? "-inf" : "inf";
}

}  // namespace detail

// std::to_chars(first, last, value): the shortest text that reads back as `value`.
template <class Float>
std::to_chars_result ToShortest(char* first, char* last, Float value)
{
    if (!std::isfinite(value))
        return detail::Put(first, last, detail::SpecialText(value));
    const std::string sign = std::signbit(value) ? "-" : "";
    const Float magnitude = std::fabs(value);
    if (magnitude == 0)
        return detail::Put(first, last, sign + "0");
    constexpr int MAX_DIGITS = sizeof(Float) == 4 ? 9 : 17;
    std::string digits;
    int exponent = 0;
    for (int precision = 1; precision <= MAX_DIGITS; ++precision) {
        detail::Digits(static_cast<double>(magnitude), precision, digits, exponent);
        const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
        if (detail::ReadBack(text.c_str(), magnitude) == magnitude)
            break;
    }
    // Trailing zeros of the mantissa carry nothing ("1.50e+00" is "1.5").
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const std::string fixed = detail::FixedForm(digits, exponent, static_cast<double>(magnitude));
    const std::string scientific = detail::ScientificForm(digits, exponent);
    return detail::Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

// std::to_chars(first, last, value, format, precision): printf's "%.*e", "%.*f", "%.*a" or "%.*g".
inline std::to_chars_result ToFormat(char* first, char* last, double value, std::chars_format format, int precision)
{
    if (!std::isfinite(value))
        return detail::Put(first, last, detail::SpecialText(value));
    auto print = [&](std::string& into) {
        switch (format) {
        case std::chars_format::scientific: return std::snprintf(into.data(), into.size(), "%.*e", precision, value);
        case std::chars_format::fixed: return std::snprintf(into.data(), into.size(), "%.*f", precision, value);
        case std::chars_format::hex: return std::snprintf(into.data(), into.size(), "%.*a", precision, value);
        default: return std::snprintf(into.data(), into.size(), "%.*g", precision, value);
        }
    };
    std::string buffer(400, '\0');
    int written = print(buffer);
    if (written >= static_cast<int>(buffer.size())) {
        buffer.resize(static_cast<size_t>(written) + 1);
        written = print(buffer);
    }
    buffer.resize(static_cast<size_t>(std::max(0, written)));
    if (format == std::chars_format::hex && buffer.rfind("0x", 0) == 0)
        buffer.erase(0, 2);   // to_chars writes hexadecimal without the prefix
    else if (format == std::chars_format::hex && buffer.rfind("-0x", 0) == 0)
        buffer.erase(1, 2);
    return detail::Put(first, last, buffer);
}

// std::from_chars(first, last, value) in the general format: an optional "-", digits with an optional point,
// an optional exponent; or "inf", "infinity", "nan". No leading space, no "+", no hexadecimal. On an error
// `value` is left as it was.
template <class Float>
std::from_chars_result FromText(const char* first, const char* last, Float& value)
{
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto startsWith = [&](const char* at, const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(last - at) < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if ((at[i] | 0x20) != word[i])
                return false;
        return true;
    };
    const char* end = p;
    bool nonZero = false;   // a number that is not zero must not read as zero (underflow)
    if (startsWith(p, "infinity"))
        end = p + 8;
    else if (startsWith(p, "inf") || startsWith(p, "nan"))
        end = p + 3;
    else {
        int mantissaDigits = 0;
        for (; end != last && isDigit(*end); ++end) {
            ++mantissaDigits;
            nonZero = nonZero || *end != '0';
        }
        if (end != last && *end == '.')
            for (++end; end != last && isDigit(*end); ++end) {
                ++mantissaDigits;
                nonZero = nonZero || *end != '0';
            }
        if (mantissaDigits == 0)
            return {first, std::errc::invalid_argument};
        if (end != last && (*end == 'e' || *end == 'E')) {
            const char* e = end + 1;
            if (e != last && (*e == '+' || *e == '-'))
                ++e;
            if (e != last && isDigit(*e)) {
                while (e != last && isDigit(*e))
                    ++e;
                end = e;
            }
        }
    }
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const double parsed = std::strtod(text.c_str(), &stop);
    const bool overflow = errno == ERANGE && std::isinf(parsed);
    const Float narrowed = static_cast<Float>(parsed);
    if (overflow || (std::isfinite(parsed) && std::isinf(narrowed)))
        return {end, std::errc::result_out_of_range};
    // A float rounds once, from the text, as std::from_chars does.
    const Float result = sizeof(Float) == 4 ? static_cast<Float>(std::strtof(text.c_str(), nullptr)) : narrowed;
    if (nonZero && result == 0)
        return {end, std::errc::result_out_of_range};
    value = result;
    return {end, std::errc()};
}

}  // namespace engine::chars
