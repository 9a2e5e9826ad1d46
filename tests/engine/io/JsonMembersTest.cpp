/*
 * Reads single JSON members into typed fields and checks both the value and the exact wording of a
 * refusal. Most of the checks are rows of a table: a helper parses the row's object, picks the
 * ReadMember overload from the row's kind, and returns the field as text, so one parameterized
 * test can compare all four kinds. The rows are grouped into absent members, right types, wrong
 * types and values out of range. A last test covers how values and ranges are put into words for
 * the messages.
 */
#include "engine/io/JsonMembers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

// One member "m" of each kind read into a field that starts at the loader's default (false, "default", 7,
// 0.5), and what the field holds afterwards.
struct MemberCase {
    const char* kind;    // "bool", "text", "int" (0 to 100000) or "float" (0 to 100)
    const char* member;  // the object's text; "{}" for an absent member
    // An absent member is accepted too: it is no error and leaves the default in place.
    bool accepted;
    const char* field;   // the field afterwards, as text
    // Compared in full, so changing the wording of a message means changing these rows.
    const char* error;   // the whole error when refused
};

// Each field starts at a value that no accepted row with a member supplies, so a read that
// reported success but stored nothing would show.
std::string ReadAs(const MemberCase& c, bool& accepted, std::string& error)
{
    // Malformed text in a row throws here, so it fails the test instead of passing as a refusal.
    const nlohmann::json object = nlohmann::json::parse(c.member);
    const std::string kind = c.kind;
    if (kind == "bool") {
        bool field = false;
        accepted = engine::ReadMember(object, "m", field, error);
        return field ? "true" : "false";
    }
    if (kind == "text") {
        std::string field = "default";
        accepted = engine::ReadMember(object, "m", field, error);
        return field;
    }
    if (kind == "int") {
        int field = 7;
        accepted = engine::ReadMember(object, "m", field, {0.0, 100000.0}, error);
        return std::to_string(field);
    }
    // Whatever is not one of the three kinds above ends up here, so a misspelled kind is read as a
    // float.
    float field = 0.5f;
    accepted = engine::ReadMember(object, "m", field, {0.0, 100.0}, error);
    char text[32];
    // %g drops trailing zeros: 22.0f gives "22" and 99.5f gives "99.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(field));
    return text;
}

class JsonMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(JsonMember, IsReadOrRefusedNamingTheMemberAndKeepingTheDefault)
{
    const MemberCase& c = GetParam();
    bool accepted = false;
    std::string error;
    // This check has to come first, because ReadAs also fills the two variables compared below.
    EXPECT_EQ(ReadAs(c, accepted, error), c.field) << c.member;
    EXPECT_EQ(accepted, c.accepted) << c.member;
    EXPECT_EQ(error, c.error) << c.member;
}

INSTANTIATE_TEST_SUITE_P(Absent, JsonMember, ::testing::Values(
    MemberCase{"bool", "{}", true, "false", ""}, MemberCase{"text", "{}", true, "default", ""},
    MemberCase{"int", R"({"other": 3})", true, "7", ""}, MemberCase{"float", "{}", true, "0.5", ""}));

// An int may be written with a point when its value is whole (4.0 reads as 4), and both ends of
// the range, 0 and 100000, are allowed.
INSTANTIATE_TEST_SUITE_P(RightType, JsonMember, ::testing::Values(
    MemberCase{"bool", R"({"m": true})", true, "true", ""}, MemberCase{"text", R"({"m": "Idle"})", true, "Idle", ""},
    MemberCase{"int", R"({"m": 4})", true, "4", ""}, MemberCase{"int", R"({"m": 4.0})", true, "4", ""},
    MemberCase{"int", R"({"m": 100000})", true, "100000", ""}, MemberCase{"int", R"({"m": 0})", true, "0", ""},
    MemberCase{"float", R"({"m": 22})", true, "22", ""}, MemberCase{"float", R"({"m": 99.5})", true, "99.5", ""}));

// Nothing is converted: 1 is not true and "4" is not 4. The message quotes simple values as JSON
// text but only names lists and objects.
INSTANTIATE_TEST_SUITE_P(WrongType, JsonMember, ::testing::Values(
    MemberCase{"bool", R"({"m": "yes"})", false, "false", R"("m" is true or false, not "yes")"},
    MemberCase{"bool", R"({"m": 1})", false, "false", R"("m" is true or false, not 1)"},
    MemberCase{"text", R"({"m": 1})", false, "default", R"("m" is a text, not 1)"},
    MemberCase{"text", R"({"m": null})", false, "default", R"("m" is a text, not null)"},
    MemberCase{"int", R"({"m": "4"})", false, "7", R"("m" is a whole number from 0 to 100000, not "4")"},
    MemberCase{"int", R"({"m": [4]})", false, "7", R"("m" is a whole number from 0 to 100000, not a list)"},
    MemberCase{"float", R"({"m": {"x": 1}})", false, "0.5", R"("m" is a number from 0 to 100, not an object)"},
    MemberCase{"float", R"({"m": false})", false, "0.5", R"("m" is a number from 0 to 100, not false)"}));

// Numbers beyond an int or a float are refused before any cast.
INSTANTIATE_TEST_SUITE_P(WrongValue, JsonMember, ::testing::Values(
    MemberCase{"int", R"({"m": 4.5})", false, "7", R"("m" is a whole number from 0 to 100000, not 4.5)"},
    MemberCase{"int", R"({"m": -1})", false, "7", R"("m" is a whole number from 0 to 100000, not -1)"},
    MemberCase{"int", R"({"m": 1e10})", false, "7", R"("m" is a whole number from 0 to 100000, not 10000000000.0)"},
    MemberCase{"int", R"({"m": 3000000000})", false, "7", R"("m" is a whole number from 0 to 100000, not 3000000000)"},
    MemberCase{"int", R"({"m": 18446744073709551615})", false, "7",
               R"("m" is a whole number from 0 to 100000, not 18446744073709551615)"},
    MemberCase{"int", R"({"m": -9223372036854775808})", false, "7",
               R"("m" is a whole number from 0 to 100000, not -9223372036854775808)"},
    MemberCase{"float", R"({"m": 1e39})", false, "0.5", R"("m" is a number from 0 to 100, not 1e+39)"},
    MemberCase{"float", R"({"m": 100.5})", false, "0.5", R"("m" is a number from 0 to 100, not 100.5)"},
    MemberCase{"float", R"({"m": -0.1})", false, "0.5", R"("m" is a number from 0 to 100, not -0.1)"}));

TEST(JsonMemberText, LongTextsAreCutAndBadBytesNeverThrow)
{
    const nlohmann::json longText = std::string(200, 'x');
    // Of the 200 characters 40 remain, and the quote is closed before the dots.
    EXPECT_EQ(engine::Shown(longText), "\"" + std::string(40, 'x') + "\"...");
    // A text member of a file need not be UTF-8; dumping it plainly would throw.
    const nlohmann::json badBytes = std::string("\xff\xfe");
    // Each invalid byte turns into U+FFFD, which is EF BF BD in UTF-8, so two bytes become six
    // between the quotes.
    EXPECT_EQ(engine::Shown(badBytes), "\"\xef\xbf\xbd\xef\xbf\xbd\"");
    EXPECT_EQ(engine::NumberRule({0.001, 3600.0}), "a number from 0.001 to 3600");
}

}  // namespace
