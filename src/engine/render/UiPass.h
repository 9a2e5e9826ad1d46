#pragma once

#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Mat4.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Text;

// Draws the canvases of the current world: world-space ones through the camera (tested against the shapes'
// depth, not written), then screen-space ones in pixels, each in Canvas::DrawOrder. Every quad of the frame
// that reaches into the screen goes into one vertex buffer, drawn in batches that share a texture (tips over
// machines far off screen cost nothing). Text layouts are kept per label and
// redone only when the label's text, size, alignment or rectangle change.
class UiPass {
public:
    UiPass() = default;
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;
    ~UiPass();

    bool Init(const std::filesystem::path& fontFile);
    // `world` is null when there is no camera: world-space canvases are then skipped. `pixelsPerUnit`: the
    // viewport's pixels per unit of `screen` across and up (1 unless the frame is shown scaled).
    void Draw(const Mat4* world, const Mat4& screen, Vec2 pixelsPerUnit);
    int QuadsLastFrame() const { return static_cast<int>(vertices.size() / 4); }
    int DrawCallsLastFrame() const { return drawCalls; }

private:
    using Vertex = QuadBuffer::Vertex;
    struct Batch {
        GLuint texture;
        bool worldSpace;
        bool magnified;   // drawn through magnifiedSampler
        GLsizei firstQuad;
        GLsizei quadCount;
    };
    // A graphic's own units to canvas space: origin + x * ex + y * ey.
    struct Basis {
        Vec3 origin, ex, ey;
        bool flat;   // screen space: z is dropped
        Vec3 At(float x, float y) const;
    };
    struct LaidText {
        std::string text;
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true;
        Rect rect;
        bool laidOut = false;
        std::vector<GlyphQuad> quads;
    };

    void Collect(const Mat4* world, const Mat4& screen);
    void AddImage(const UiGraphic& g, const Image& image, const Basis& basis, bool worldSpace);
    void AddText(const UiGraphic& g, const Text& text, const Basis& basis, bool worldSpace);
    // `magnified`: the quad spans at least a pixel per texel (see Magnified).
    void AddQuad(const Basis& basis, const Rect& r, float u0, float v0, float u1, float v1, const std::uint8_t rgba[4],
                 GLuint texture, bool worldSpace, bool magnified = false);
    bool Magnified(const Basis& basis, const Rect& r, float texelsAcross, float texelsUp, bool worldSpace) const;
    const std::vector<GlyphQuad>& Layout(const Text& text, const Rect& rect);
    void UploadFontAtlas();

    GlProgram program;
    GLint viewProjectionLocation = -1;
    QuadBuffer quadBuffer;
    GLuint whiteTexture = 0;
    GLuint fontTexture = 0;
    // Sprites have mipmaps for when they are drawn small. Where every texel covers a pixel or more, the
    // mipmapped filter samples the base level alone by its magnification filter; this sampler, linear without
    // mipmaps, gives the same texels, and a software rasteriser fills such quads several times faster
    // without working out a level of detail for each pixel.
    GLuint magnifiedSampler = 0;
    Vec2 screenPixelsPerUnit{1.0f, 1.0f};
    TextureCache textures;
    Font font;
    TextLayout layout;
    std::unordered_map<const Text*, LaidText> laidTexts;
    std::vector<Canvas*> canvases;
    std::vector<UiGraphic> graphics;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<std::uint8_t> atlasRows;
    int drawCalls = 0;
    // Canvas space to clip space while collecting: the camera's for world-space canvases, the screen's else.
    const Mat4* worldToClip = nullptr;
    const Mat4* screenToClip = nullptr;
};

}  // namespace engine
