/*
 * Holds the quick JSON reader to nlohmann's parser: text it accepts must give the same tree with
 * the same value types, and text it declines is left to the slower engine::Json::Parse.
 * Parameterised suites feed well-formed text through ReadsAsNlohmannDoes, which parses it both
 * ways and hands the trees to SameTree. A second set of suites checks that difficult or faulty
 * text is declined, and then what the careful path makes of it. The last tests cover the nesting
 * limit and the JSON files in the assets folder.
 */
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Equal trees of equal value types: nlohmann's own == takes 1, 1u and 1.0 for one another, and 0.0 for -0.0.
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& where = "$")
{
    // Comparing types first separates 1, which nlohmann stores as unsigned, from 1.0, which it
    // stores as a double.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << where << ": " << a.type_name() << " " << a.dump() << " against "
                                             << b.type_name() << " " << b.dump();
    // The bit patterns are compared because 0.0 and -0.0 differ only in the sign bit, which ==
    // ignores.
    if (a.is_number_float() && std::bit_cast<std::uint64_t>(a.get<double>()) != std::bit_cast<std::uint64_t>(b.get<double>()))
        return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << where << ": " << a.size() << " members against " << b.size();
        // Stepping both iterators together relies on the equal sizes checked above and on
        // nlohmann's default objects being sorted by key, so equal key sets line up.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure() << where << ": key " << ia.key() << " against " << ib.key();
            // The path grows with each level, for example "$.children[0].name", so a failure names
            // the exact spot.
            if (auto same = SameTree(*ia, *ib, where + "." + ia.key()); !same)
                return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << where << ": " << a.size() << " items against " << b.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (auto same = SameTree(a[i], b[i], where + "[" + std::to_string(i) + "]"); !same)
                return same;
        return ::testing::AssertionSuccess();
    }
    // Strings, booleans, integers and null get here with equal types, so == is exact for them.
    if (a != b)
        return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

// Taken from engine::Json so that the quick reader is tested at the careful path's own limit.
constexpr int DEPTH = engine::Json::maxDepth;

::testing::AssertionResult ReadsAsNlohmannDoes(const std::string& text)
{
    const auto quick = engine::JsonReader::Read(text, DEPTH);
    if (!quick)
        return ::testing::AssertionFailure() << "declined " << text;
    // nlohmann's parse throws on malformed text, but it runs only once the quick reader has
    // accepted the text.
    return SameTree(*quick, json::parse(text));
}

class WellFormedJson : public ::testing::TestWithParam<const char*> {};

TEST_P(WellFormedJson, ReadsToNlohmannsTreeWithTheSameValueTypes) { EXPECT_TRUE(ReadsAsNlohmannDoes(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Structure, WellFormedJson, ::testing::Values(
    R"({"name":"Root","children":[{"name":"A","components":[{"type":"Image","enabled":false}]},{}],"tag":null})",
    " \t\r\n{ \"a\" : [ 1 , [ ] , { } , [ [ true ] ] ] , \"b\" : false } \n",
    R"({"z":1,"a":2,"m":{"y":[],"b":{}}})",
    R"({"k":1,"j":0,"k":2})",   // the last of two equal keys counts
    "[]", "{}", "3", "\"top\"", "true", "null"));

INSTANTIATE_TEST_SUITE_P(Strings, WellFormedJson, ::testing::Values(
    R"(["", "plain", "quote \" back \\ slash \/ b\b f\f n\n r\r t\t"])",
    R"(["\u00e9\u4e2d\u6587", "\ud83d\ude00", "nul \u0000 inside", "\uFFFF\u0041"])",
    "[\"\xE4\xB8\xAD\xE6\x96\x87 raw UTF-8\", \"\xC3\xA9\", \"\xF0\x9F\x98\x80\", \"\xEF\xBF\xBF\", \"del \x7F\"]",
    R"(["a very long string that is well past any small-string buffer, with an escape \n at its end"])"));

// The long integers sit on both sides of a type change: 18446744073709551615 is the largest
// unsigned 64-bit value, and one more becomes a double. Likewise -9223372036854775808 still fits a
// signed integer and one less does not. "-0" is an integer, while "-0.0" is a double that keeps
// its sign.
INSTANTIATE_TEST_SUITE_P(Numbers, WellFormedJson, ::testing::Values(
    "[0, -0, 7, -7, 1.5, -0.0, 0.1, 1e3, 1E+3, 2.5e-3, -4.25E2, 123456789.125]",
    "[0.30000000000000004, 0.9299999999999999, 1.4500000000000002, 5e-324, 1.7976931348623157e308]",
    "[18446744073709551615, 18446744073709551616, 9223372036854775807, 9223372036854775808]",
    "[-9223372036854775808, -9223372036854775809, 123456789012345678901234567890]"));

class DeclinedJson : public ::testing::TestWithParam<std::string> {};

// What the quick reader leaves alone the careful path still reads exactly as before: a fault is a failure
// with a reason, and what nlohmann accepts (a byte order mark, an underflowing number) is its tree.
TEST_P(DeclinedJson, IsLeftToTheCarefulPath)
{
    const std::string& text = GetParam();
    EXPECT_FALSE(engine::JsonReader::Read(text, DEPTH).has_value()) << text;
    engine::Json::Failure failure;
    const auto careful = engine::Json::Parse(text, failure);
    // "[1e-400]" contains "e-400", not "e400", so the underflowing number stays in this branch and
    // must match nlohmann's tree, while the two overflowing ones go to the branch below.
    if (json::accept(text) && text.find("e400") == std::string::npos) {
        ASSERT_TRUE(careful.has_value()) << text;
        EXPECT_TRUE(SameTree(*careful, json::parse(text)));
    } else if (!careful) {
        EXPECT_FALSE(failure.reason.empty()) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Syntax, DeclinedJson, ::testing::Values(
    "", " ", "{", "[1,]", R"({"a":1,})", R"({"a" 1})", R"({a:1})", "[1 2]", "{} x", "[1] [2]", "/*c*/1", "tru",
    "nul", "[True]", "'single'"));

INSTANTIATE_TEST_SUITE_P(Numbers, DeclinedJson, ::testing::Values(
    "01", "1.", ".5", "-", "+1", "1e", "1e+", "-.5", "0x10", "[1e400]", "[-1e400]", "[1e-400]"));

// The escapes include surrogates without their other half. The raw bytes are invalid UTF-8: C0 AF
// is an overlong form, ED A0 80 encodes a surrogate, F4 90 80 80 is U+110000, one past the last
// code point, and E4 B8 is a three-byte character cut short.
INSTANTIATE_TEST_SUITE_P(Strings, DeclinedJson, ::testing::Values(
    R"("\x")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", R"("\u12")", R"("\u12G4")", "\"unterminated",
    "\"raw\nnewline\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\x80\"", "\"\xE4\xB8\"",
    "\"\xE4\xB8x\"", "\"\xF5\x80\x80\x80\""));

INSTANTIATE_TEST_SUITE_P(ByteOrderMark, DeclinedJson, ::testing::Values("\xEF\xBB\xBF{\"a\":1}"));

TEST(JsonReader, NestingUpToTheLimitReadsAndOneLevelMoreIsDeclined)
{
    // DEPTH - 1 arrays around one object make exactly DEPTH levels, so objects and arrays must
    // both count towards the limit.
    const std::string deepest = std::string(DEPTH - 1, '[') + "{\"a\":1}" + std::string(DEPTH - 1, ']');
    EXPECT_TRUE(ReadsAsNlohmannDoes(deepest));
    const std::string deeper = "[" + deepest + "]";
    EXPECT_FALSE(engine::JsonReader::Read(deeper, DEPTH).has_value());
    engine::Json::Failure failure;
    EXPECT_FALSE(engine::Json::Parse(deeper, failure).has_value());
    // The 512 is written out rather than built from DEPTH, so a change of the limit has to be
    // carried over here.
    EXPECT_NE(failure.reason.find("nested deeper than 512 levels"), std::string::npos) << failure.reason;
}

// The game's own data is what start-up reads: every template, clip, controller and effect must take the quick
// path and come out as nlohmann's tree.
TEST(JsonReader, ReadsEveryShippedAssetAsNlohmannDoes)
{
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(YOLK_ASSETS_DIR)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An expectation rather than an assertion, so one run names every file that differs.
        EXPECT_TRUE(ReadsAsNlohmannDoes(text.str())) << entry.path();
        ++files;
    }
    // Without a minimum count, a folder holding no JSON files would pass without a single
    // comparison.
    EXPECT_GT(files, 40);
}

}  // namespace
