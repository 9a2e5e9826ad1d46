#pragma once

// {fmt} and fast_float are used as header-only libraries: the browser build has no compiled {fmt}.
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace engine::chars::compat {

// Floating-point text conversions with the results of std::to_chars and std::from_chars, for a C++ library
// that lacks them (Debian's emscripten): the shortest digits come from {fmt} (Dragonbox), fixed-precision
// text from {fmt}'s exact formatting, reading from fast_float. The shortest text is the fewest significant
// digits that read back to the same value, written fixed or scientific, whichever is shorter (fixed on a
// tie), exactly as std::to_chars chooses. engine/core/FloatChars.h picks these or the standard's.

namespace detail {

inline std::to_chars_result Put(char* first, char* last, const char* text, std::size_t size)
{
    if (static_cast<std::size_t>(last - first) < size)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

template <class Float>
std::to_chars_result PutSpecial(char* first, char* last, Float value)
{
    if (std::isnan(value))
        return std::signbit(value) ? Put(first, last, "-nan", 4) : Put(first, last, "nan", 3);
    return std::signbit(value) ? Put(first, last, "-inf", 4) : Put(first, last, "inf", 3);
}

// A positive number as its significant digits (no leading or trailing zeros) and the decimal exponent of the
// first of them: 0.0125 is "125" and -2.
struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0;
};

// The shortest digits that read back as `magnitude`. {fmt} writes them fixed or with an exponent by a rule of
// its own ("1000000000000000", "1e+16"), so both forms are read apart.
template <class Float>
Decimal ShortestDigits(Float magnitude)
{
    char text[48];   // the longest is 24: "2.2250738585072014e-308"
    const char* const end = fmt::format_to(text, FMT_COMPILE("{}"), magnitude);
    Decimal d;
    int beforePoint = 0;   // digits before the point, leading zeros included
    bool afterPoint = false;
    int skippedZeros = 0;  // leading zeros, before or after the point
    const char* p = text;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        beforePoint += afterPoint ? 0 : 1;
        if (d.count == 0 && *p == '0')
            ++skippedZeros;
        else
            d.digits[d.count++] = *p;
    }
    int exponent = 0;
    if (p != end)
        std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    d.exponent = beforePoint - skippedZeros - 1 + exponent;
    return d;
}

// The fixed form of a number below 1, or of one with digits after the point; written only when it is no
// longer than the scientific form, so it fits in 24 characters.
inline std::to_chars_result PutFixed(char* first, char* last, const Decimal& d)
{
    char text[24];
    char* out = text;
    if (d.exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -d.exponent - 1, '0');
        out = std::copy(d.digits, d.digits + d.count, out);
    } else {
        out = std::copy(d.digits, d.digits + d.exponent + 1, out);
        if (d.exponent + 1 < d.count) {
            *out++ = '.';
            out = std::copy(d.digits + d.exponent + 1, d.digits + d.count, out);
        }
    }
    return Put(first, last, text, static_cast<std::size_t>(out - text));
}

inline int ScientificSize(const Decimal& d)
{
    const int exponent = d.exponent < 0 ? -d.exponent : d.exponent;
    return d.count + (d.count > 1 ? 1 : 0) + 2 + (exponent >= 100 ? 3 : 2);
}

inline std::to_chars_result PutScientific(char* first, char* last, const Decimal& d)
{
    char text[40];
    char* out = text;
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = std::copy(d.digits + 1, d.digits + d.count, out);
    }
    *out++ = 'e';
    *out++ = d.exponent < 0 ? '-' : '+';
    const int exponent = d.exponent < 0 ? -d.exponent : d.exponent;
    if (exponent >= 100)
        *out++ = static_cast<char>('0' + exponent / 100);
    *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return Put(first, last, text, static_cast<std::size_t>(out - text));
}

inline int FixedSize(const Decimal& d) { return d.exponent < 0 ? 2 + (-d.exponent - 1) + d.count : d.count + 1; }

// A whole number is written fixed with its exact digits, as printf's "%.0f" does ("52111765915303936", not
// "52111765915303940"), unless the scientific form is shorter. Those digits may be one fewer than the shortest
// digits' exponent says (99999999999999991611392 for 1e23), so they are only worked out where that decides.
inline std::to_chars_result PutWhole(char* first, char* last, const Decimal& d, double magnitude)
{
    if (ScientificSize(d) < d.exponent)
        return PutScientific(first, last, d);
    char text[32];   // ScientificSize(d) + 1 at most
    // A whole double below 2^64 is a 64-bit integer exactly; {fmt}'s exact formatting of larger ones is slow.
    const auto size = static_cast<std::size_t>(
        (magnitude < 0x1p64 ? std::to_chars(text, text + sizeof text, static_cast<std::uint64_t>(magnitude)).ptr
                            : fmt::format_to(text, FMT_COMPILE("{:.0f}"), magnitude)) -
        text);
    if (static_cast<std::size_t>(ScientificSize(d)) < size)
        return PutScientific(first, last, d);
    return Put(first, last, text, size);
}

}  // namespace detail

// std::to_chars(first, last, value): the shortest text that reads back as `value`.
template <class Float>
    requires std::is_floating_point_v<Float>
std::to_chars_result ToChars(char* first, char* last, Float value)
{
    if (!std::isfinite(value))
        return detail::PutSpecial(first, last, value);
    if (std::signbit(value)) {
        if (first == last)
            return {last, std::errc::value_too_large};
        *first++ = '-';
    }
    const Float magnitude = std::fabs(value);
    if (magnitude == 0)
        return detail::Put(first, last, "0", 1);
    const detail::Decimal d = detail::ShortestDigits(magnitude);
    if (d.exponent + 1 >= d.count)
        return detail::PutWhole(first, last, d, static_cast<double>(magnitude));
    if (detail::ScientificSize(d) < detail::FixedSize(d))
        return detail::PutScientific(first, last, d);
    return detail::PutFixed(first, last, d);
}

// std::to_chars(first, last, value, format, precision): printf's "%.*e", "%.*f", "%.*a" or "%.*g".
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision)
{
    if (!std::isfinite(value))
        return detail::PutSpecial(first, last, value);
    const auto room = static_cast<std::size_t>(last - first);
    fmt::format_to_n_result<char*> written{};
    switch (format) {
    case std::chars_format::scientific: written = fmt::format_to_n(first, room, "{:.{}e}", value, precision); break;
    case std::chars_format::fixed: written = fmt::format_to_n(first, room, "{:.{}f}", value, precision); break;
    case std::chars_format::hex: written = fmt::format_to_n(first, room, "{:.{}a}", value, precision); break;
    default: written = fmt::format_to_n(first, room, "{:.{}g}", value, precision); break;
    }
    if (written.size > room)
        return {last, std::errc::value_too_large};
    if (format != std::chars_format::hex)
        return {written.out, std::errc()};
    // to_chars writes hexadecimal without the "0x".
    char* const digits = first + (*first == '-' ? 1 : 0);
    std::memmove(digits, digits + 2, static_cast<std::size_t>(written.out - digits - 2));
    return {written.out - 2, std::errc()};
}

// std::from_chars(first, last, value) in the general format: an optional "-", digits with an optional point,
// an optional exponent; or "inf", "infinity", "nan". No leading space, no "+", no hexadecimal. A number out of
// range (too large, or too small to be anything but zero) is an error, as the standard's; on an error `value`
// is left as it was.
template <class Float>
    requires std::is_floating_point_v<Float>
std::from_chars_result FromChars(const char* first, const char* last, Float& value)
{
    Float parsed{};
    const auto result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc())
        return {result.ptr, result.ec};
    const char* p = first + (*first == '-' ? 1 : 0);
    if (std::isinf(parsed) && (*p | 0x20) != 'i')
        return {result.ptr, std::errc::result_out_of_range};
    if (parsed == 0)
        for (; p != result.ptr && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9')
                return {result.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {result.ptr, std::errc()};
}

}  // namespace engine::chars::compat
