#pragma once

#include <charconv>

#ifdef YOLK_CHARS_COMPAT
#include "engine/core/CharsCompat.h"
#endif

namespace engine::chars {

// std::to_chars and std::from_chars for float and double, with the standard's results, under names of our
// own: the browser's C++ library (Debian's emscripten 3.1.6, built with YOLK_CHARS_COMPAT) has only the
// integer ones, and there these are engine/core/CharsCompat.h, on {fmt} and fast_float. Elsewhere they are
// the standard library's. Integers go through std::to_chars and std::from_chars everywhere.
#ifdef YOLK_CHARS_COMPAT
using compat::FromChars;
using compat::ToChars;
#else
inline std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision)
{
    return std::to_chars(first, last, value, format, precision);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value)
{
    return std::from_chars(first, last, value);
}
#endif

}  // namespace engine::chars
