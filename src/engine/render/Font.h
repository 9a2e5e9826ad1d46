#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace engine {

// A TrueType font rasterised on demand into one coverage atlas. Glyphs are drawn once at BAKE_SIZE pixels
// per em and scaled for every other size (without mipmaps: labels draw at about that size). Metrics are in
// pixels at BAKE_SIZE, y up from the baseline. The atlas is plain memory; the renderer uploads the rows marked
// dirty.
class Font {
public:
    static constexpr float BAKE_SIZE = 48.0f;
    static constexpr int ATLAS_SIZE = 1024;

    struct Glyph {
        float advance = 0.0f;
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;   // the quad around the baseline origin
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;   // its place in the atlas
        int index = 0;                                      // the font's glyph index, for kerning
        bool visible = false;                               // false for spaces and glyphs that did not fit
    };

    // False after logging when the file is missing or not a font.
    bool Load(const std::filesystem::path& ttf);
    bool IsLoaded() const { return loaded; }

    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(const Glyph& left, const Glyph& right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }   // negative: below the baseline
    float LineHeight() const { return ascent - descent + lineGap; }

    const std::vector<std::uint8_t>& Atlas() const { return atlas; }
    // Rows to upload since the last call to ClearDirty (all of them after Load): those of new glyphs and the
    // padding around them; empty when from >= to.
    int DirtyFrom() const { return dirtyFrom; }
    int DirtyTo() const { return dirtyTo; }
    void ClearDirty();

private:
    Glyph Rasterise(int glyphIndex);
    bool Reserve(int width, int height, int& x, int& y);

    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool loaded = false;
    float scale = 1.0f;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    std::unordered_map<char32_t, Glyph> byCodepoint;
    std::unordered_map<int, Glyph> byIndex;
    std::vector<std::uint8_t> atlas;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int dirtyFrom = 0, dirtyTo = 0;
    bool warnedFull = false;
};

}  // namespace engine
