/*
 * Compares the formatting and parsing of engine::chars with std::to_chars and std::from_chars on
 * the same inputs. Formatted text must match character for character; a parse must match in error
 * code, in the place where it stopped and in the value. ExpectStandardShortest sends each value
 * through Ours and Standard, and the precision test reuses the DOUBLES list for each format.
 */
#include "engine/core/CharsCompat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// The browser build's stand-ins for floating-point to_chars/from_chars must give the standard library's
// results exactly: the desktop's library is the reference here.
namespace {

template <class Float>
std::string Standard(Float v)
{
    // The shortest form of a double needs at most 24 characters, so the result code is not looked
    // at here.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

template <class Float>
std::string Ours(Float v)
{
    char buffer[64];
    const auto r = engine::chars::ToShortest(buffer, buffer + sizeof buffer, v);
    // A non-fatal check, because the ASSERT macros return without a value and so only compile in
    // void functions.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

// The list reaches both ends of the range: 5e-324 is the smallest subnormal and
// 1.7976931348623157e308 the largest finite double. Shortest output also chooses between notations
// by length: 100 stays "100", while 1000000 becomes "1e+06".
const std::vector<double> DOUBLES = {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 1.005, 2.5, 3.33, 13.33, 100.0, 123456.0,
    1e15, 1e16, 1.5e16, 1e20, 1e21, 1.25e22, 1e-4, 1e-5, 1.2345e-7, 0.000123, 5e-324, 1.7976931348623157e308,
    158.24, 11650.0, 1000000.0, 97656250.0, 2.5e6, 1.0 / 3.0, 2.0 / 3.0, 299792458.0, 4.35, 0.07, 12345678901234567.0};

// The listed values, then a spread of mantissas over a range of binary exponents.
template <class Float>
void ExpectStandardShortest(const std::vector<Float>& listed, unsigned mantissas, int exponents)
{
    std::vector<Float> values = listed;
    // The unsigned product wraps modulo 2^32, which scatters i over the mantissas in the same way
    // on every run. With 1000003 mantissas and 60 exponents, i = 1 gives 427799 times 2^-59, and
    // the exponents run from -60 to 59.
    for (unsigned i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(static_cast<Float>((i * 2654435761u) % mantissas),
                                    static_cast<int>(i % static_cast<unsigned>(2 * exponents)) - exponents));
    for (const Float v : values)
        EXPECT_EQ(Ours(v), Standard(v)) << v;
}

TEST(CharsCompat, ShortestDoubleTextIsTheStandardOne) { ExpectStandardShortest(DOUBLES, 1000003u, 60); }

TEST(CharsCompat, ShortestFloatTextIsTheStandardOne)
{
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
                // The largest double in fixed form with 14 decimals takes 309 + 1 + 14 = 324
                // characters, so the 64 used for shortest text would not do.
                char a[512], b[512];
                const auto s = std::to_chars(a, a + sizeof a, v, format, precision);
                const auto o = engine::chars::ToFormat(b, b + sizeof b, v, format, precision);
                EXPECT_EQ(std::string(b, o.ptr), std::string(a, s.ptr))
                    << v << " format " << static_cast<int>(format) << " precision " << precision;
            }
}

TEST(CharsCompat, TooSmallABufferIsReported)
{
    // "123.5" needs five characters and only three fit.
    char buffer[3];
    EXPECT_EQ(engine::chars::ToShortest(buffer, buffer + sizeof buffer, 123.5).ec, std::errc::value_too_large);
}


TEST(CharsCompat, ParsingMatchesTheStandardOnGoodAndBadText)
{
    const std::vector<std::string> texts = {"0", "-0", "1", "2.5", "-3.25e2", "1e", "1e+", "1e+5x", ".5", "5.",
        "-.5", "+1", " 1", "", "-", ".", "abc", "inf", "-inf", "infinity", "nan", "1e400", "-1e400", "0x10",
        "12.34.56", "7,5", "1E3", "123456789012345678901234567890", "4.35", "1e-400", "2e-324", "4e-324", "1e-310",
        "0e-400", "-1e-400"};
    for (const std::string& t : texts) {
        // None of the texts parses to -99, so a result that was never written can be told from a
        // parsed one.
        double expected = -99.0, ours = -99.0;
        const auto s = std::from_chars(t.data(), t.data() + t.size(), expected);
        const auto o = engine::chars::FromText(t.data(), t.data() + t.size(), ours);
        EXPECT_EQ(o.ec, s.ec) << '"' << t << '"';
        // Compared as offsets into the text: "1e+5x" must stop after 4 characters, before the x.
        EXPECT_EQ(o.ptr - t.data(), s.ptr - t.data()) << '"' << t << '"';
        // NaN is unequal even to itself, so for "nan" only the error code and the end offset are
        // compared.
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
    for (const std::string t : {"0.1", "16.7", "3.4028235e38", "1e39", "0.41666666", "1e-50", "1e-40", "0.0"}) {
        // Parsing to double and then narrowing would round twice and could miss the nearest float.
        // 1e39 is beyond the float range, so there both values must stay at -1.
        float expected = -1.0f, ours = -1.0f;
        const auto s = std::from_chars(t.data(), t.data() + t.size(), expected);
        const auto o = engine::chars::FromText(t.data(), t.data() + t.size(), ours);
        EXPECT_EQ(o.ec, s.ec) << t;
        EXPECT_EQ(ours, expected) << t;
    }
}

}  // namespace
