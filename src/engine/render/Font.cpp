/*
 * Reads a TrueType font, then rasterises each glyph with stb_truetype when it is first asked for
 * and packs it into one atlas. GetGlyph tries two caches before it falls through to Rasterise,
 * which takes a place from Reserve and widens the range of dirty rows. Load has to succeed first;
 * it resets the atlas, both caches and the packing position together, because cached glyphs hold
 * atlas coordinates.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>

namespace engine {

namespace {

constexpr int PADDING = 4;   // empty pixels around each glyph, so filtering never bleeds a neighbour in

}  // namespace

bool Font::Load(const std::filesystem::path& ttf)
{
    data.clear();
    // Opening at the end makes tellg give the file size; a failed open counts as -1 and leaves
    // `data` empty.
    std::ifstream in(ttf, std::ios::binary | std::ios::ate);
    if (const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1; size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(data.data()), size))
            data.clear();
    }
    // stb_truetype keeps a pointer to these bytes, so `data` must not change or move while `info`
    // is in use.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        LogError("Could not load the font " + ttf.string() + " (install fonts-dejavu-core or set the font path)");
        data.clear();
        return false;
    }
    scale = stbtt_ScaleForMappingEmToPixels(&info, BAKE_SIZE);
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &gap);
    ascent = static_cast<float>(a) * scale;
    descent = static_cast<float>(d) * scale;
    lineGap = static_cast<float>(gap) * scale;
    atlas.assign(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    byCodepoint.clear();
    byIndex.clear();
    shelfX = shelfY = shelfHeight = 0;
    dirtyFrom = 0;
    dirtyTo = ATLAS_SIZE;
    loaded = true;
    return true;
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements, but the next Load ends it.
const Font::Glyph& Font::GetGlyph(char32_t codepoint)
{
    if (const auto it = byCodepoint.find(codepoint); it != byCodepoint.end())
        return it->second;
    static const Glyph none;
    if (!loaded)
        return none;
    // Characters the font lacks share its one "missing" glyph.
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    auto known = byIndex.find(index);
    if (known == byIndex.end())
        known = byIndex.emplace(index, Rasterise(index)).first;
    return byCodepoint.emplace(codepoint, known->second).first->second;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const
{
    return loaded ? static_cast<float>(stbtt_GetGlyphKernAdvance(&info, left.index, right.index)) * scale : 0.0f;
}

Font::Glyph Font::Rasterise(int glyphIndex)
{
    Glyph g;
    g.index = glyphIndex;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyphIndex, scale, scale, &ix0, &iy0, &ix1, &iy1);
    const int w = ix1 - ix0;
    const int h = iy1 - iy0;
    int x = 0, y = 0;
    // Index and advance are already set, so a space or a glyph without room still moves the text
    // along.
    if (w <= 0 || h <= 0 || !Reserve(w, h, x, y))
        return g;
    stbtt_MakeGlyphBitmap(&info, &atlas[static_cast<size_t>(y) * ATLAS_SIZE + static_cast<size_t>(x)], w, h,
                          ATLAS_SIZE, scale, scale, glyphIndex);
    // The bitmap box runs y down from the baseline; the quad runs y up.
    g.x0 = static_cast<float>(ix0);
    g.x1 = static_cast<float>(ix1);
    // A box from -30 to 5 gives y0 = -5 and y1 = 30.
    g.y0 = static_cast<float>(-iy1);
    g.y1 = static_cast<float>(-iy0);
    constexpr float texel = 1.0f / ATLAS_SIZE;
    g.u0 = static_cast<float>(x) * texel;
    g.u1 = static_cast<float>(x + w) * texel;
    g.v0 = static_cast<float>(y + h) * texel;   // v0 at the glyph's bottom edge
    g.v1 = static_cast<float>(y) * texel;
    g.visible = true;
    // The padding goes up with the glyph: filtering at the glyph's edge samples it, and a renderer that
    // uploads only dirty rows may never have written those texels otherwise.
    const int from = std::max(0, y - PADDING);
    const int to = std::min(ATLAS_SIZE, y + h + PADDING);
    // An empty range is 0 to 0, and a minimum with that 0 would mark the rows from the top as
    // well. A glyph 30 high at y = 104 marks rows 100 up to, not including, 138.
    dirtyFrom = dirtyFrom < dirtyTo ? std::min(dirtyFrom, from) : from;
    dirtyTo = std::max(dirtyTo, to);
    return g;
}

// Fills shelves from left to right, each as high as its tallest glyph. In an empty atlas a 30 x 40
// glyph lands at (4, 4) and moves shelfX to 34, so its neighbour starts at x = 38. If nothing
// taller joins them, the next shelf has shelfY = 44. `x` and `y` are set only on success.
bool Font::Reserve(int width, int height, int& x, int& y)
{
    if (shelfX + width + PADDING > ATLAS_SIZE) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    if (shelfY + height + PADDING > ATLAS_SIZE || width + PADDING > ATLAS_SIZE) {
        if (!warnedFull)
            LogWarning("The font atlas is full; characters not drawn yet stay blank");
        warnedFull = true;
        return false;
    }
    x = shelfX + PADDING;
    y = shelfY + PADDING;
    shelfX += width + PADDING;
    shelfHeight = std::max(shelfHeight, height + PADDING);
    return true;
}

void Font::ClearDirty() { dirtyFrom = dirtyTo = 0; }

}  // namespace engine
