/*
 * Turns a label into sized runs in three passes: the text is cut into tokens, closing tags are
 * paired with opening ones, and the tokens are then walked with a stack of sizes to emit runs.
 * Tokens only view the caller's text, so it must stay alive during the parse; the runs own copies.
 */
#include "engine/ui/RichText.h"

#include "engine/core/FloatChars.h"

#include <charconv>
#include <vector>

namespace engine {

namespace {

enum class TokenKind { Text, Open, Close };

struct Token {
    TokenKind kind = TokenKind::Text;
    std::string_view raw;
    float size = 0.0f;
    bool matched = false;
};

constexpr std::string_view OPEN_TAG = "<size=";
constexpr std::string_view CLOSE_TAG = "</size>";

// "<size=N>" at the start of `text`: its length and N, or 0 when it is not one.
size_t MatchOpen(std::string_view text, float& size)
{
    if (!text.starts_with(OPEN_TAG))
        return 0;
    const size_t end = text.find('>', OPEN_TAG.size());
    if (end == std::string_view::npos)
        return 0;
    const std::string_view number = text.substr(OPEN_TAG.size(), end - OPEN_TAG.size());
    float value = 0.0f;
    const auto [ptr, ec] = chars::FromChars(number.data(), number.data() + number.size(), value);
    // The number must fill the whole space up to '>', so "36px" is refused. The negated comparison
    // also refuses NaN, which a test for value <= 0 would let through.
    if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || !(value > 0.0f))
        return 0;
    size = value;
    return end + 1;
}

std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    size_t textStart = 0;
    size_t i = 0;
    const auto flushText = [&](size_t end) {
        if (end > textStart)
            tokens.push_back({TokenKind::Text, text.substr(textStart, end - textStart)});
    };
    while (i < text.size()) {
        float size = 0.0f;
        if (text[i] != '<') {
            ++i;
        } else if (const size_t length = MatchOpen(text.substr(i), size)) {
            // The text gathered since the last tag goes out first, which keeps the tokens in label
            // order.
            flushText(i);
            tokens.push_back({TokenKind::Open, text.substr(i, length), size});
            i += length;
            textStart = i;
        } else if (text.substr(i).starts_with(CLOSE_TAG)) {
            flushText(i);
            tokens.push_back({TokenKind::Close, text.substr(i, CLOSE_TAG.size())});
            i += CLOSE_TAG.size();
            textStart = i;
        } else {
            ++i;
        }
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the nearest open one before it; what stays unpaired reads as text.
void MatchTags(std::vector<Token>& tokens)
{
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
            // In "<size=20>a<size=30>b</size>" the close pairs with the 30, so the first tag stays
            // unmatched and is shown as text.
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, std::string_view text, float size)
{
    if (text.empty())
        return;
    // An unmatched tag is a token of its own; joining here puts it back into one run with the text
    // around it.
    if (!runs.empty() && runs.back().size == size)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), size});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize)
{
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The base size stays at the bottom: each matched close comes after its own matched open, so
    // pops never outnumber pushes and back() is valid.
    std::vector<float> sizes{baseSize};
    for (const Token& token : tokens) {
        if (token.matched && token.kind == TokenKind::Open)
            sizes.push_back(token.size);
        else if (token.matched && token.kind == TokenKind::Close)
            sizes.pop_back();
        else
            Append(runs, token.raw, sizes.back());
    }
    return runs;
}

std::string PlainText(std::string_view text)
{
    std::string plain;
    // Any base size would do, as only the texts of the runs are kept.
    for (const TextRun& run : ParseRichText(text, 1.0f))
        plain += run.text;
    return plain;
}

}  // namespace engine
