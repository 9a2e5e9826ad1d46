/*
 * Parses JSON by recursive descent, building the tree in one pass over the text. Document starts
 * Value at depth 0, Value picks a reader by the next character, and Object and Array call Value
 * again for what they hold. They share the position `at`, which a reader leaves just past what it
 * consumed. Text that cannot be taken throws Declined out of the whole recursion, and
 * JsonReader::Read turns that into an empty result.
 */
#include "engine/io/JsonReader.h"

#include "engine/core/FloatChars.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Any failure: the careful path reads the text again and explains.
struct Declined {};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything but a hex digit, on which FourHex declines.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Each continuation byte carries six bits and the lead byte the rest: U+00E9 becomes 0xC0 | 3 =
// 0xC3, then 0x80 | 0x29 = 0xA9. Surrogates must not arrive here; EscapedCodepoint has joined or
// refused them.
void AppendUtf8(std::string& out, std::uint32_t codepoint)
{
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

class Reader {
public:
    Reader(std::string_view source, int depthLimit) : text(source), maxDepth(depthLimit) {}

    nlohmann::json Document()
    {
        nlohmann::json root;
        Value(root, 0);
        SkipSpace();
        // Only white space may follow the root value, so "{} x" is declined.
        if (at != text.size())
            throw Declined{};
        return root;
    }

private:
    // The end of the text reads as '\0', which no caller accepts as part of a value, so cut-off
    // text is declined without separate end tests.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }

    void SkipSpace()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }

    void Expect(std::string_view word)
    {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal. It throws when
        // `at` is already past the end, so callers must not come here in that state.
        if (text.substr(at, word.size()) != word)
            throw Declined{};
        at += word.size();
    }

    // `depth` is the number of containers open around this value; a container it starts is one
    // deeper.
    void Value(nlohmann::json& out, int depth)
    {
        SkipSpace();
        switch (Peek()) {
        case '{': Object(out, depth + 1); break;
        case '[': Array(out, depth + 1); break;
        case '"': out = String(); break;
        case 't': Expect("true"); out = true; break;
        case 'f': Expect("false"); out = false; break;
        case 'n': Expect("null"); out = nullptr; break;
        // Takes everything else, the end of the text included, and declines what starts with
        // neither a minus nor a digit.
        default: Number(out); break;
        }
    }

    // Past the opening bracket of a container at `depth`; false when it closes at once.
    bool Opens(char close, int depth)
    {
        // Checked before any item is read, which bounds the recursion: with a limit of 512, the
        // 513th nested bracket is declined.
        if (depth > maxDepth)
            throw Declined{};
        ++at;
        SkipSpace();
        if (Peek() != close)
            return true;
        ++at;
        return false;
    }

    // Past the comma after an item (true) or the closing bracket (false).
    bool Continues(char close)
    {
        SkipSpace();
        const char next = Peek();
        // At the end of the text this steps past it, but the throw below follows before `at` is
        // used again.
        ++at;
        if (next == close)
            return false;
        if (next != ',')
            throw Declined{};
        // The caller must now read another item, which is how the trailing comma in "[1,]" is
        // declined: Number meets the bracket.
        return true;
    }

    void Object(nlohmann::json& out, int depth)
    {
        out = nlohmann::json::object();
        // Borrowed so that members go straight into the map. The assignment above has to come
        // first, as get_ref throws on a value of another type.
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        if (!Opens('}', depth))
            return;
        do {
            SkipSpace();
            if (Peek() != '"')
                throw Declined{};
            std::string key = String();
            SkipSpace();
            if (Peek() != ':')
                throw Declined{};
            ++at;
            // A key given twice keeps its last value, in the place the first one took.
            auto slot = members.lower_bound(key);
            // lower_bound gave either the key or the place where it belongs, so the hint saves a
            // second search.
            if (slot == members.end() || slot->first != key)
                slot = members.emplace_hint(slot, std::move(key), nullptr);
            Value(slot->second, depth);
        } while (Continues('}'));
    }

    void Array(nlohmann::json& out, int depth)
    {
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        // Most arrays of a template are vectors and colours: one allocation for them instead of three.
        items.reserve(4);
        if (!Opens(']', depth))
            return;
        // The reference from emplace_back stays good while Value runs: nested items grow their own
        // arrays, and this one grows only on the next turn.
        do
            Value(items.emplace_back(), depth);
        while (Continues(']'));
    }

    // Just past the opening quote to just past the closing one. Plain runs are copied whole; escapes are
    // decoded and every byte above 0x7F must be well-formed UTF-8, as the careful path insists.
    std::string String()
    {
        ++at;
        std::string out;
        // The first byte not yet copied to `out`. An escape flushes the run before it and starts a
        // new one after it.
        size_t runStart = at;
        for (;;) {
            if (at >= text.size())
                throw Declined{};
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                out.append(text.substr(runStart, at - runStart));
                ++at;
                return out;
            }
            if (c < 0x20)
                throw Declined{};
            if (c == '\\') {
                out.append(text.substr(runStart, at - runStart));
                Escape(out);
                runStart = at;
            } else if (c >= 0x80) {
                SkipUtf8Sequence();
            } else {
                ++at;
            }
        }
    }

    void Escape(std::string& out)
    {
        ++at;
        // A text that ends after the backslash gives '\0' here, which the default case declines.
        const char c = Peek();
        ++at;
        switch (c) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': AppendUtf8(out, EscapedCodepoint()); break;
        default: throw Declined{};
        }
    }

    // After "\u": four hex digits, and for a high surrogate the "\uDC00".."\uDFFF" that must follow it.
    std::uint32_t EscapedCodepoint()
    {
        const std::uint32_t first = FourHex();
        // A low surrogate without a high one before it encodes no character.
        if (first >= 0xDC00 && first <= 0xDFFF)
            throw Declined{};
        if (first < 0xD800 || first > 0xDBFF)
            return first;
        Expect("\\u");
        const std::uint32_t second = FourHex();
        if (second < 0xDC00 || second > 0xDFFF)
            throw Declined{};
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    std::uint32_t FourHex()
    {
        // The loop indexes the text directly, so four characters must be left.
        if (at + 4 > text.size())
            throw Declined{};
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(text[at++]);
            if (digit < 0)
                throw Declined{};
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return value;
    }

    // One UTF-8 sequence of two to four bytes, without overlong forms, surrogates or code points past U+10FFFF.
    void SkipUtf8Sequence()
    {
        // Bytes past the end read as 0, which lies in no accepted range, so a cut-off sequence is
        // declined.
        const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
        const unsigned lead = byte(0);
        unsigned low = 0x80, high = 0xBF;   // the range of the byte after the lead
        size_t length = 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0x80 to 0xBF are
        // continuation bytes; neither may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a byte below 0xA0 would encode something that fits in two bytes; after
            // 0xED one above 0x9F would encode a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // 0xF0 needs at least 0x90 to reach U+10000, and 0xF4 may go no further than 0x8F, the
            // last block up to U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            throw Declined{};
        }
        if (byte(1) < low || byte(1) > high)
            throw Declined{};
        for (size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                throw Declined{};
        at += length;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, typed as nlohmann does: a whole number is a signed
    // integer when it is negative, an unsigned one otherwise, and a double when its type cannot hold it.
    void Number(nlohmann::json& out)
    {
        const size_t start = at;
        const bool negative = Peek() == '-';
        if (negative)
            ++at;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller
        // declines on finding a 1.
        if (Peek() == '0')
            ++at;
        else if (!Digits())
            throw Declined{};
        bool whole = true;
        if (Peek() == '.') {
            ++at;
            whole = false;
            if (!Digits())
                throw Declined{};
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            whole = false;
            if (Peek() == '+' || Peek() == '-')
                ++at;
            if (!Digits())
                throw Declined{};
        }
        const char* first = text.data() + start;
        const char* last = text.data() + at;
        if (whole && negative) {
            std::int64_t value = 0;
            // A value out of range falls through to the double below: 18446744073709551616, which
            // is 2^64, does not fit the unsigned branch and becomes a double.
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                out = value;
                return;
            }
        } else if (whole) {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                out = value;
                return;
            }
        }
        double value = 0.0;
        // The scan above has settled the syntax, so the range is what can still fail: 1e400 is
        // declined here, and Json::Parse then reads it as null.
        if (chars::FromChars(first, last, value).ec != std::errc{})
            throw Declined{};
        out = value;
    }

    // False when there was no digit at all, which is how "-", "1." and "1e" are declined.
    bool Digits()
    {
        const size_t start = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        return at > start;
    }

    // A view, not a copy: the source must outlive the Reader.
    std::string_view text;
    size_t at = 0;
    int maxDepth = 0;
};

}  // namespace

std::optional<nlohmann::json> JsonReader::Read(std::string_view text, int maxDepth)
{
    try {
        return Reader(text, maxDepth).Document();
    } catch (const Declined&) {
        // Catches Declined alone; another exception, such as a failed allocation, goes on to the
        // caller.
        return std::nullopt;
    }
}

}  // namespace engine
