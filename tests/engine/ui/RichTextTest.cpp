/*
 * Checks how text with size tags is split into runs, each a piece of text with one font size. The
 * table feeds strings through the parser at base size 24, and the remaining tests cover tag
 * stripping and the label that parses its own text. A tag counts only when it is well formed and
 * paired; otherwise its characters stay in the text.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextRun;

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;   // at base size 24
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsIntoRunsBySizeTag)
{
    EXPECT_EQ(engine::ParseRichText(GetParam().text, 24.0f), GetParam().runs);
}

// Neighbouring runs of equal size are merged, so "a", "b" and "c" at 24 come out as one run, and
// an empty tag pair leaves no run behind. In OneUnclosedOfTwo the single closing tag pairs with
// the nearest opening one: "a" gets 20, while the outer tag is left as text at 24.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::Values(
    RichCase{"Plain", "1.5K", {{"1.5K", 24}}},
    RichCase{"Empty", "", {}},
    RichCase{"EarnWithMultiplier", "+10 <size=36>x2</size>", {{"+10 ", 24}, {"x2", 36}}},
    RichCase{"Nested", "<size=10>a<size=20>b</size>c</size>d", {{"a", 10}, {"b", 20}, {"c", 10}, {"d", 24}}},
    RichCase{"Fractional", "<size=12.5>x</size>", {{"x", 12.5f}}},
    RichCase{"SameSizeJoins", "a<size=24>b</size>c", {{"abc", 24}}},
    RichCase{"EmptyTagDropsOut", "a<size=30></size>b", {{"ab", 24}}},
    RichCase{"UnclosedIsText", "<size=36>x2", {{"<size=36>x2", 24}}},
    RichCase{"StrayCloseIsText", "x2</size>", {{"x2</size>", 24}}},
    RichCase{"OneUnclosedOfTwo", "<size=10><size=20>a</size>", {{"<size=10>", 24}, {"a", 20}}},
    RichCase{"NotANumber", "<size=big>x</size>", {{"<size=big>x</size>", 24}}},
    RichCase{"ZeroSize", "<size=0>x</size>", {{"<size=0>x</size>", 24}}},
    RichCase{"NegativeSize", "<size=-3>x</size>", {{"<size=-3>x</size>", 24}}},
    RichCase{"OtherTagsAreText", "<b>bold</b> <", {{"<b>bold</b> <", 24}}},
    RichCase{"Chinese", "金币<size=30>×2</size>", {{"金币", 24}, {"×2", 30}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RichText, PlainTextDropsTheTags)
{
    // Only the matched pair is removed; the leading space stays.
    EXPECT_EQ(engine::PlainText(" <size=36>x2</size>"), " x2");
    EXPECT_EQ(engine::PlainText("<size=36>open"), "<size=36>open");
}

TEST(RichText, TextLabelWithRichTextOffDrawsTheTagsAsWritten)
{
    engine::Text label;
    label.text = "a<size=36>b</size>";
    label.fontSize = 20.0f;
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"a", 20}, {"b", 36}}));
    label.richText = false;
    // The flag takes effect on the next call to Runs, with no need to set the text again, and
    // everything falls back to the label's own size of 20.
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"a<size=36>b</size>", 20}}));
    EXPECT_FALSE(label.raycastTarget);
}

}  // namespace
