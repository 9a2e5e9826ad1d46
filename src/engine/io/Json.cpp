#include "engine/io/Json.h"

#include "engine/core/FloatChars.h"
#include "engine/io/JsonReader.h"

#include <charconv>
#include <limits>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether `token` is a whole JSON number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view token)
{
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < token.size() && IsDigit(token[i]))
            ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == '-')
        ++i;
    if (i < token.size() && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < token.size() && token[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == token.size();
}

// Whether a valid JSON number is too large for a double. from_chars says "out of range" both for numbers too
// large and too small; a too small one (1e-400) is a fine zero, so only a positive decimal magnitude counts.
bool Overflows(std::string_view token)
{
    double value = 0.0;
    const auto [end, error] = chars::FromChars(token.data(), token.data() + token.size(), value);
    if (error != std::errc::result_out_of_range)
        return false;
    long magnitude = 0;   // the value is 0.d... times ten to this, before the exponent
    bool seenNonZero = false;
    bool afterPoint = false;
    size_t i = token[0] == '-' ? 1 : 0;
    for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
        if (token[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (!seenNonZero && token[i] != '0') {
            seenNonZero = true;
            if (afterPoint)
                break;
        }
        if (seenNonZero && !afterPoint)
            ++magnitude;
        else if (!seenNonZero && afterPoint)
            --magnitude;
    }
    long exponent = 0;
    if (const size_t e = token.find_first_of("eE"); e != std::string_view::npos) {
        const bool negative = token[e + 1] == '-';
        for (size_t j = e + 1; j < token.size(); ++j)
            if (IsDigit(token[j]) && exponent < 100000)
                exponent = exponent * 10 + (token[j] - '0');
        if (negative)
            exponent = -exponent;
    }
    return seenNonZero && magnitude + exponent > 0;
}

}  // namespace

std::optional<nlohmann::json> Json::Parse(std::string_view text, Failure& failure)
{
    // Well-formed text, as every shipped asset is, takes the quick reader; anything it declines comes here.
    if (auto tree = JsonReader::Read(text, maxDepth))
        return tree;
    // One pass over the text outside strings: count the nesting and swap every overflowing number for null.
    std::string patched;
    size_t copiedUpTo = 0;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            continue;
        }
        if (c == '{' || c == '[') {
            if (++depth > maxDepth) {
                failure = {"nested deeper than " + std::to_string(maxDepth) + " levels", i};
                return std::nullopt;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '-' || IsDigit(c)) {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            if (IsJsonNumber(token) && Overflows(token)) {
                patched.append(text.substr(copiedUpTo, i - copiedUpTo));
                patched += "null";
                copiedUpTo = end;
            }
            i = end - 1;
        }
    }
    if (copiedUpTo > 0)
        patched.append(text.substr(copiedUpTo));
    try {
        return nlohmann::json::parse(copiedUpTo > 0 ? std::string_view(patched) : text);
    } catch (const nlohmann::json::exception& e) {
        // In a patched text the offset can sit a few bytes early ("null" is shorter than any number that
        // overflows); close enough for the line number it is shown as.
        const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e);
        failure = {e.what(), parse ? parse->byte : 0};
        return std::nullopt;
    }
}

}  // namespace engine
