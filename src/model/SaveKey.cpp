/*
 * Builds save keys by copying the pattern and swapping numbered placeholders for the given texts.
 */
#include "model/SaveKey.h"

#include <vector>

namespace model {

namespace {

// The placeholder number of "{N}" starting at `open`, or -1 when the text there is not one.
int PlaceholderAt(std::string_view pattern, size_t open, size_t& close)
{
    close = pattern.find('}', open);
    // Accepts one to three digits, so "{123}" passes and "{}" does not; the limit also keeps the
    // index from overflowing.
    if (close == std::string_view::npos || close == open + 1 || close - open > 4)
        return -1;
    int index = 0;
    for (size_t i = open + 1; i < close; ++i) {
        if (pattern[i] < '0' || pattern[i] > '9')
            return -1;
        index = index * 10 + (pattern[i] - '0');
    }
    return index;
}

}  // namespace

std::string FormatSaveKey(std::string_view pattern, std::initializer_list<std::string_view> texts)
{
    const std::vector<std::string_view> args(texts);
    std::string key;
    key.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        size_t close = 0;
        const int index = pattern[i] == '{' ? PlaceholderAt(pattern, i, close) : -1;
        if (index >= 0 && static_cast<size_t>(index) < args.size()) {
            key += args[static_cast<size_t>(index)];
            // Jumps to the closing brace; the loop's own increment then steps past it.
            i = close;
            continue;
        }
        key += pattern[i];
    }
    return key;
}

}  // namespace model
