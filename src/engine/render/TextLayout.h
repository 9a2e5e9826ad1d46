#pragma once

#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <vector>

namespace engine {

// One glyph placed in a label's own units, with its place in the font atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// Lays out a label's runs in its rectangle: lines break at "\n" and, where a line would pass the rectangle's
// width, at its last space; each line is as tall as its largest run; the block of lines is aligned as the
// label says. Text that does not fit overflows the rectangle rather than being cut. Scratch space is kept
// between calls.
class TextLayout {
public:
    // Appends the glyph quads to `out`.
    void Lay(Font& font, const std::vector<TextRun>& runs, TextAnchor alignment, const Rect& rect,
             std::vector<GlyphQuad>& out);
    // The runs of `text` as they are drawn in a rectangle `width` wide: shrunk to fit when the label has a
    // minFontSize and its widest line is wider (the first run then is no smaller than minFontSize).
    std::vector<TextRun> FittedRuns(Font& font, const Text& text, float width);
    // The width of the widest line of `runs` laid out with no width limit.
    float NaturalWidth(Font& font, const std::vector<TextRun>& runs);

private:
    struct Item {
        const Font::Glyph* glyph;   // stays put: the font keeps its glyphs in stable nodes
        float x;             // pen position on its line
        float scale;         // run size / Font::BAKE_SIZE
        bool space;
    };
    struct Line {
        size_t first = 0, end = 0;
        float width = 0.0f;
        float maxScale = 0.0f;
    };

    void EndLine(size_t end, float fallbackScale);
    bool BreakAtLastSpace(size_t begin, float fallbackScale);
    float PenAfterLast() const;

    std::vector<Item> items;
    std::vector<Line> lines;
    std::vector<char32_t> codepoints;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD. `out` is cleared first.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
