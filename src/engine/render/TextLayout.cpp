/*
 * Turns runs of UTF-8 text into placed glyph quads in two passes. The first moves a pen over the
 * code points, stores them as items and closes lines at newlines or at a space before an overflow;
 * a line is an index range that starts where the one before ended. The second knows the block's
 * height and the lines' widths, so it can align them and write the quads. Lay takes run sizes as
 * given, so shrinking with FittedRuns has to come first. The methods share scratch vectors, so one
 * TextLayout cannot serve two calls at once.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>

namespace engine {

namespace {

using Glyph = Font::Glyph;

// Relies on the anchors being numbered row by row, three to a row: value 5 gives column 2 and row
// 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }   // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }      // 0 upper, 1 middle, 2 lower

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out)
{
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The end check also keeps the continuation loop below inside the text.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits, to which a continuation byte adds six. For C3 A9, 0xC3 &
        // 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips one byte rather than the whole length, so a good character right after a
            // broken lead still decodes.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
}

void TextLayout::EndLine(size_t end, float fallbackScale)
{
    Line line;
    line.first = lines.empty() ? 0 : lines.back().end;
    line.end = end;
    // Trailing spaces do not count for alignment.
    size_t last = end;
    while (last > line.first && items[last - 1].space)
        --last;
    for (size_t i = line.first; i < end; ++i)
        line.maxScale = std::max(line.maxScale, items[i].scale);
    // A line without items, as between two newlines, still takes up height, at the scale of the
    // current run.
    if (line.maxScale == 0.0f)
        line.maxScale = fallbackScale;
    if (last > line.first) {
        const Item& tail = items[last - 1];
        line.width = tail.x + tail.glyph->advance * tail.scale;
    }
    lines.push_back(line);
}

bool TextLayout::BreakAtLastSpace(size_t begin, float fallbackScale)
{
    // Items from `begin` are the current line; break after its last space if there is one.
    size_t space = items.size();
    while (space > begin && !items[space - 1].space)
        --space;
    if (space <= begin)
        return false;
    EndLine(space, fallbackScale);
    // Moves the carried-over word back to x = 0. With width 100 and advances of 25, the d of "ab
    // cd" would end at 125: the line closes after the space with width 50, c moves from 75 to 0
    // and d then goes in at 25.
    const float shift = space < items.size() ? items[space].x : 0.0f;
    for (size_t i = space; i < items.size(); ++i)
        items[i].x -= shift;
    return true;
}

float TextLayout::PenAfterLast() const
{
    const size_t start = lines.empty() ? 0 : lines.back().end;
    if (items.size() <= start)
        return 0.0f;
    return items.back().x + items.back().glyph->advance * items.back().scale;
}

void TextLayout::Lay(Font& font, const std::vector<TextRun>& runs, TextAnchor alignment, const Rect& rect,
                     std::vector<GlyphQuad>& out)
{
    items.clear();
    lines.clear();
    float pen = 0.0f;
    float scale = runs.empty() ? 0.0f : runs.front().size / Font::BAKE_SIZE;
    const Glyph* previous = nullptr;
    for (const TextRun& run : runs) {
        scale = run.size / Font::BAKE_SIZE;
        DecodeUtf8(run.text, codepoints);
        for (const char32_t cp : codepoints) {
            if (cp == U'\n') {
                EndLine(items.size(), scale);
                pen = 0.0f;
                previous = nullptr;
                continue;
            }
            const Glyph& g = font.GetGlyph(cp);
            if (previous)
                pen += font.Kerning(*previous, g) * scale;
            const bool space = cp == U' ' || cp == U'\t';
            const size_t lineStart = lines.empty() ? 0 : lines.back().end;
            // A space does not trigger a break, so it may hang past the edge. A word with no space
            // before it on its line overflows, and a width of 0 or less turns wrapping off.
            if (!space && rect.width > 0.0f && pen + g.advance * scale > rect.width && items.size() > lineStart &&
                BreakAtLastSpace(lineStart, scale)) {
                pen = PenAfterLast();
                previous = nullptr;
            }
            items.push_back({&g, pen, scale, space});
            pen += g.advance * scale;
            previous = &g;
        }
    }
    // Closes the last line, so empty text still yields one line and a final newline adds an empty
    // one.
    EndLine(items.size(), scale);

    float total = 0.0f;
    for (const Line& line : lines)
        total += font.LineHeight() * line.maxScale;
    const int row = Row(alignment);
    // y grows upward and lines step down from here. With rect.y 0, height 100 and a total of 40,
    // the block starts at 100, 70 or 40.
    float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + rect.height * 0.5f + total * 0.5f : rect.y + total;
    const int column = Column(alignment);
    for (const Line& line : lines) {
        const float baseline = top - font.Ascent() * line.maxScale;
        top -= font.LineHeight() * line.maxScale;
        const float left = column == 0 ? rect.x
                         : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                       : rect.x + rect.width - line.width;
        for (size_t i = line.first; i < line.end; ++i) {
            const Item& item = items[i];
            const Glyph& g = *item.glyph;
            if (!g.visible)
                continue;
            const float x = left + item.x;
            out.push_back({x + g.x0 * item.scale, baseline + g.y0 * item.scale, x + g.x1 * item.scale,
                           baseline + g.y1 * item.scale, g.u0, g.v0, g.u1, g.v1});
        }
    }
}

// Walks the pen as Lay does but without wrapping. Trailing spaces count here, though EndLine
// leaves them out of a line's width.
float TextLayout::NaturalWidth(Font& font, const std::vector<TextRun>& runs)
{
    float widest = 0.0f;
    float pen = 0.0f;
    const Font::Glyph* previous = nullptr;
    for (const TextRun& run : runs) {
        const float scale = run.size / Font::BAKE_SIZE;
        DecodeUtf8(run.text, codepoints);
        for (const char32_t cp : codepoints) {
            if (cp == U'\n') {
                pen = 0.0f;
                previous = nullptr;
                continue;
            }
            const Font::Glyph& g = font.GetGlyph(cp);
            if (previous)
                pen += font.Kerning(*previous, g) * scale;
            pen += g.advance * scale;
            previous = &g;
            widest = std::max(widest, pen);
        }
    }
    return widest;
}

std::vector<TextRun> TextLayout::FittedRuns(Font& font, const Text& text, float width)
{
    std::vector<TextRun> runs = text.Runs();
    if (text.minFontSize <= 0.0f || runs.empty() || width <= 0.0f)
        return runs;
    const float natural = NaturalWidth(font, runs);
    if (natural <= width)
        return runs;
    // The factor that brings the first run down to minFontSize. With a first run of 40, a minimum
    // of 20 and 300 units of text for a width of 100, the fit asks for 1/3 but the floor holds it
    // at 0.5.
    const float floor = runs.front().size > 0.0f ? text.minFontSize / runs.front().size : 1.0f;
    // The cap at 1 keeps a minFontSize above the first run's size from enlarging the text.
    const float shrink = std::min(1.0f, std::max(width / natural, floor));
    for (TextRun& run : runs)
        run.size *= shrink;
    return runs;
}

}  // namespace engine
