#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of a label drawn at one font size.
struct TextRun {
    std::string text;
    float size = 0.0f;
    bool operator==(const TextRun&) const = default;
};

// Splits a label into runs by its `<size=N>...</size>` tags (which nest): "Gold <size=36>x2</size>" at size
// 24 gives ("Gold ", 24), ("x2", 36). A tag without its partner, or with a size that is not a positive
// number, is ordinary text, as is any other tag. Neighbouring runs of one size are joined; empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);
// The label as read, without its tags.
std::string PlainText(std::string_view text);

}  // namespace engine
