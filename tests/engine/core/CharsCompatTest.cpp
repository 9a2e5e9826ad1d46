/*
 * Runs the same number or text through the engine's conversion functions and the standard ones,
 * then compares characters, error codes, end pointers and value bits. Standard and Ours wrap the
 * two shortest-form writers, and the value tables and generators supply their input. The
 * generators use fixed arithmetic and no random seed, so a failing value comes up again on the
 * next run. Small tables cover chosen edge cases with one expectation per value, while the bulk
 * tests count mismatches and print the first ten.
 */
#include "engine/core/CharsCompat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// The browser build's stand-ins for floating-point to_chars/from_chars (on {fmt} and fast_float) must give
// the standard library's results exactly: the desktop's library is the reference here.
namespace {

template <class Float>
std::string Standard(Float v)
{
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so the result code is not looked at here. No terminator is written, which is why the string
    // is built from the returned end pointer.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

template <class Float>
std::string Ours(Float v)
{
    char buffer[64];
    const auto r = engine::chars::compat::ToChars(buffer, buffer + sizeof buffer, v);
    // The expected text comes from Standard, so an error here is reported by itself, apart from
    // the mismatch it would also cause.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

const std::vector<double> DOUBLES = {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 1.005, 2.5, 3.33, 13.33, 100.0, 123456.0,
    1e15, 1e16, 1.5e16, 1e20, 1e21, 1.25e22, 1e-4, 1e-5, 1.2345e-7, 0.000123, 5e-324, 1.7976931348623157e308,
    158.24, 11650.0, 1000000.0, 97656250.0, 2.5e6, 1.0 / 3.0, 2.0 / 3.0, 299792458.0, 4.35, 0.07, 12345678901234567.0};

// The listed values, then a spread of mantissas over a range of binary exponents.
template <class Float>
void ExpectStandardShortest(const std::vector<Float>& listed, unsigned mantissas, int exponents)
{
    // The generated values are zero or positive, so negative numbers and negative zero are covered
    // by the listed ones alone.
    std::vector<Float> values = listed;
    // The product wraps modulo 2^32, which scatters neighbouring i over the mantissa range. With
    // mantissas 1000003 and exponents 60, i = 1 gives 427799 times 2^-59. The remainder is taken
    // unsigned and cast to int before exponents is subtracted, since an unsigned subtraction would
    // wrap instead of reaching -60.
    for (unsigned i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(static_cast<Float>((i * 2654435761u) % mantissas),
                                    static_cast<int>(i % static_cast<unsigned>(2 * exponents)) - exponents));
    for (const Float v : values)
        EXPECT_EQ(Ours(v), Standard(v)) << v;
}

TEST(CharsCompat, ShortestDoubleTextIsTheStandardOne) { ExpectStandardShortest(DOUBLES, 1000003u, 60); }

TEST(CharsCompat, ShortestFloatTextIsTheStandardOne)
{
    // The type is named explicitly because a braced list gives the compiler nothing to deduce
    // Float from. The mantissa limit stays below 2^24, so each generated whole number is exact in
    // a float before it is scaled.
    ExpectStandardShortest<float>({0.0f, -0.0f, 0.1f, 0.3f, 1.0f / 3.0f, 0.41666666f, 1.5f, 5.0f, 16.7f, 300.0f,
                                   1e7f, 1.0e10f, 3.4028235e38f, 1e-10f, 1.4e-45f, 0.25f, 13.33f},
                                  100003u, 30);
}

TEST(CharsCompat, EveryFormatWithAPrecisionIsTheStandardOne)
{
    const std::chars_format formats[] = {std::chars_format::scientific, std::chars_format::fixed,
                                         std::chars_format::general, std::chars_format::hex};
    for (const auto format : formats)
        for (const int precision : {0, 2, 14})
            for (const double v : DOUBLES) {
                // The longest text here is the largest double in fixed form with precision 14: 309
                // digits, a point and 14 decimals, 324 characters in all.
                char a[512], b[512];
                const auto s = std::to_chars(a, a + sizeof a, v, format, precision);
                const auto o = engine::chars::compat::ToChars(b, b + sizeof b, v, format, precision);
                EXPECT_EQ(std::string(b, o.ptr), std::string(a, s.ptr))
                    << v << " format " << static_cast<int>(format) << " precision " << precision;
            }
}

TEST(CharsCompat, TooSmallABufferIsReported)
{
    for (const double v : {123.5, -123.5, 1e300, 1.5e-300, 12345678901234567.0, 0.000123, -0.0}) {
        char buffer[64];
        // The standard text gives the exact length needed. For 123.5 that is 5, so a 5 character
        // range must succeed and a 4 character range must fail with its end pointer at the end of
        // the range.
        const std::string text = Standard(v);
        const auto fits = engine::chars::compat::ToChars(buffer, buffer + text.size(), v);
        EXPECT_EQ(fits.ec, std::errc()) << text;
        EXPECT_EQ(std::string(buffer, fits.ptr), text);
        const auto tooSmall = engine::chars::compat::ToChars(buffer, buffer + text.size() - 1, v);
        EXPECT_EQ(tooSmall.ec, std::errc::value_too_large) << text;
        EXPECT_EQ(tooSmall.ptr, buffer + text.size() - 1) << text;
    }
    // The text would be 123.50, six characters for four places, so the overload with a precision
    // has to report the shortage as well.
    char buffer[4];
    EXPECT_EQ(engine::chars::compat::ToChars(buffer, buffer + sizeof buffer, 123.5, std::chars_format::fixed, 2).ec,
              std::errc::value_too_large);
}

// Bit patterns from a fixed sequence, every one that is a finite number: all exponents, all mantissas.
template <class Float>
std::vector<Float> RandomFinite(int count)
{
    std::vector<Float> values;
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    // Patterns for infinity and NaN are thrown away, so the loop runs until enough finite values
    // are found and the result has exactly count entries.
    while (static_cast<int>(values.size()) < count) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        Float v;
        if constexpr (sizeof(Float) == 8) {
            std::memcpy(&v, &state, sizeof v);
        } else {
            // The low bits of a generator that multiplies and adds modulo 2^64 repeat after short
            // periods, so a float is made from the upper half of the state.
            const auto bits = static_cast<std::uint32_t>(state >> 32);
            std::memcpy(&v, &bits, sizeof v);
        }
        if (std::isfinite(v))
            values.push_back(v);
    }
    return values;
}

// The whole numbers and powers of ten where fixed and scientific forms trade places, and their neighbours.
std::vector<double> Boundaries()
{
    std::vector<double> values;
    for (int e = -30; e <= 30; ++e)
        for (const double m : {1.0, 1.5, 9.999999999999999, 123456789.0, 1.2345678901234567}) {
            // All these values are positive and far below 1e300, so the two nextafter calls give
            // the neighbour just below and the one just above.
            const double v = m * std::pow(10.0, e);
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
        }
    // From 2^53 upwards doubles are 2 apart, so 2^53 + 1 rounds back to 2^53. The repeated values
    // this makes do no harm.
    for (std::int64_t n = -10; n <= 10; ++n)   // around 2^53, where whole doubles start to skip
        values.push_back(static_cast<double>((std::int64_t{1} << 53) + n));
    return values;
}

TEST(CharsCompat, ManyDoublesWriteAndReadBitForBitAsTheStandardDoes)
{
    std::vector<double> values = RandomFinite<double>(100000);
    const std::vector<double> boundaries = Boundaries();
    values.insert(values.end(), boundaries.begin(), boundaries.end());
    int mismatches = 0;
    for (const double v : values) {
        const std::string text = Standard(v);
        double back = 0.0, standardBack = 0.0;
        const auto read = engine::chars::compat::FromChars(text.data(), text.data() + text.size(), back);
        std::from_chars(text.data(), text.data() + text.size(), standardBack);
        // Bytes are compared because == treats 0.0 and -0.0 as equal. The end pointer must also
        // reach the end of the text, or a parse that stopped early could pass unnoticed.
        const bool same = Ours(v) == text && read.ec == std::errc() && read.ptr == text.data() + text.size() &&
                          std::memcmp(&back, &standardBack, sizeof back) == 0;
        // The counter goes up for each mismatch, but the message is printed for the first ten
        // alone, so a broad failure does not flood the log and the total below stays right.
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << text << " written as " << Ours(v);
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size();
}

TEST(CharsCompat, ManyFloatsWriteAndReadBitForBitAsTheStandardDoes)
{
    int mismatches = 0;
    const std::vector<float> values = RandomFinite<float>(100000);
    for (const float v : values) {
        const std::string text = Standard(v);
        float back = 0.0f, standardBack = 0.0f;
        engine::chars::compat::FromChars(text.data(), text.data() + text.size(), back);
        std::from_chars(text.data(), text.data() + text.size(), standardBack);
        const bool same = Ours(v) == text && std::memcmp(&back, &standardBack, sizeof back) == 0;
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << text << " written as " << Ours(v);
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size();
}

TEST(CharsCompat, ManyDoublesWithAPrecisionAreTheStandardText)
{
    int mismatches = 0;
    const std::vector<double> values = RandomFinite<double>(20000);
    for (size_t i = 0; i < values.size(); ++i) {
        // Modest magnitudes for the fixed form, whose text of 1e300 would be 300 digits long.
        const double v = i % 2 ? values[i] : std::fmod(values[i], 1e12);
        // Precisions run from 0 to 16. As 17 is odd, even and odd entries both meet each of them
        // in time: i = 17 and i = 34 both give 0.
        const int precision = static_cast<int>(i % 17);
        for (const auto format : {std::chars_format::scientific, std::chars_format::general, std::chars_format::hex,
                                  std::chars_format::fixed}) {
            if (format == std::chars_format::fixed && i % 2)
                continue;
            char a[512], b[512];
            const auto s = std::to_chars(a, a + sizeof a, v, format, precision);
            const auto o = engine::chars::compat::ToChars(b, b + sizeof b, v, format, precision);
            if (std::string(b, o.ptr) != std::string(a, s.ptr) && ++mismatches <= 10)
                ADD_FAILURE() << std::string(a, s.ptr) << " written as " << std::string(b, o.ptr);
        }
    }
    EXPECT_EQ(mismatches, 0);
}


TEST(CharsCompat, ParsingMatchesTheStandardOnGoodAndBadText)
{
    const std::vector<std::string> texts = {"0", "-0", "1", "2.5", "-3.25e2", "1e", "1e+", "1e+5x", ".5", "5.",
        "-.5", "+1", " 1", "", "-", ".", "abc", "inf", "-inf", "infinity", "nan", "1e400", "-1e400", "0x10",
        "12.34.56", "7,5", "1E3", "123456789012345678901234567890", "4.35", "1e-400", "2e-324", "4e-324", "1e-310",
        "0e-400", "-1e-400"};
    for (const std::string& t : texts) {
        // The start value -99.0 is none of the numbers in the texts, so finding it afterwards
        // shows that nothing was stored.
        double expected = -99.0, ours = -99.0;
        const auto s = std::from_chars(t.data(), t.data() + t.size(), expected);
        const auto o = engine::chars::compat::FromChars(t.data(), t.data() + t.size(), ours);
        EXPECT_EQ(o.ec, s.ec) << '"' << t << '"';
        EXPECT_EQ(o.ptr - t.data(), s.ptr - t.data()) << '"' << t << '"';
        // NaN compares unequal to itself, so for that text the error code and the end pointer are
        // the whole check.
        if (s.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(ours, expected) << '"' << t << '"';
        }
        if (s.ec != std::errc()) {
            EXPECT_EQ(ours, -99.0) << "a failed parse leaves the value alone: \"" << t << '"';
        }
    }
}

TEST(CharsCompat, FloatParsingRoundsOnceFromTheText)
{
    // Reading to double and then narrowing would round twice and can miss the nearest float. The
    // list also has 1e39, above the largest float, 1e-50, below the smallest one, and 1e-40, which
    // is subnormal. When the standard call stores nothing, both results stay at -1 and still
    // agree.
    for (const std::string t : {"0.1", "16.7", "3.4028235e38", "1e39", "0.41666666", "1e-50", "1e-40", "0.0"}) {
        float expected = -1.0f, ours = -1.0f;
        const auto s = std::from_chars(t.data(), t.data() + t.size(), expected);
        const auto o = engine::chars::compat::FromChars(t.data(), t.data() + t.size(), ours);
        EXPECT_EQ(o.ec, s.ec) << t;
        EXPECT_EQ(ours, expected) << t;
    }
}

}  // namespace
