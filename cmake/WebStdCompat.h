#pragma once

// Force-included into every file of the browser build (cmake/Web.cmake). Debian's emscripten 3.1.6 ships a
// libc++ without floating-point to_chars/from_chars, std::bit_cast, lexicographical_compare_three_way and the
// range algorithms; these fill those gaps (the range algorithms: the plain whole-range forms of the searching
// ones, without projections), with the standard's results (engine/core/CharsCompat.h is tested against the real
// ones in the desktop build). Nothing here is compiled into the desktop game.

#include "engine/core/CharsCompat.h"

#include <algorithm>
#include <charconv>
#include <compare>
#include <cstdint>
#include <functional>
#include <iterator>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value)
{
    return engine::chars::ToShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value)
{
    return engine::chars::ToShortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision)
{
    return engine::chars::ToFormat(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return engine::chars::FromText(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return engine::chars::FromText(first, last, value);
}

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

template <class I1, class I2>
constexpr auto lexicographical_compare_three_way(I1 first1, I1 last1, I2 first2, I2 last2)
    -> decltype(*first1 <=> *first2)
{
    for (; first1 != last1 && first2 != last2; ++first1, ++first2)
        if (auto c = *first1 <=> *first2; c != 0)
            return c;
    return first1 != last1 ? strong_ordering::greater
           : first2 != last2 ? strong_ordering::less
                             : strong_ordering::equal;
}

}  // namespace std

namespace std::ranges {

template <class Range, class Predicate>
constexpr bool any_of(Range&& range, Predicate predicate)
{
    return std::any_of(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Range, class Predicate>
constexpr bool all_of(Range&& range, Predicate predicate)
{
    return std::all_of(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Range, class Predicate>
constexpr bool none_of(Range&& range, Predicate predicate)
{
    return std::none_of(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Range, class Predicate>
constexpr auto find_if(Range& range, Predicate predicate)
{
    return std::find_if(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Range, class Value>
constexpr auto find(Range& range, const Value& value)
{
    return std::find(std::begin(range), std::end(range), value);
}
template <class Range, class Predicate>
constexpr auto count_if(Range&& range, Predicate predicate)
{
    return std::count_if(std::begin(range), std::end(range), std::ref(predicate));
}
template <class Range, class Value>
constexpr auto count(Range&& range, const Value& value)
{
    return std::count(std::begin(range), std::end(range), value);
}

}  // namespace std::ranges
