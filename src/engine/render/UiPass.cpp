#include "engine/render/UiPass.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// One shader serves images, labels and plain quads: plain ones sample a white texel, and glyph
// texels are white with their coverage in alpha, so the product is the vertex colour, shaped by
// the glyph.
constexpr const char* FRAGMENT_SHADER = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main()
{
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Whether a quad lies wholly beyond one edge of the screen once `toClip` takes it to clip space.
bool OffScreen(const Mat4& toClip, const Vec3 (&corners)[4])
{
    // Compares with w instead of dividing by it, so w = 0 needs no special case. All four corners
    // must be beyond the same edge: a quad with two corners past the left edge and two past the
    // right spans the screen and is kept.
    int left = 0, right = 0, below = 0, above = 0;
    for (const Vec3& p : corners) {
        const float* m = toClip.m;
        const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        left += x < -w;
        right += x > w;
        below += y < -w;
        above += y > w;
    }
    return left == 4 || right == 4 || below == 4 || above == 4;
}

}  // namespace

Vec3 UiPass::Basis::At(float x, float y) const
{
    const Vec3 p = origin + ex * x + ey * y;
    return flat ? Vec3{p.x, p.y, 0.0f} : p;
}

UiPass::~UiPass()
{
    const GLuint own[] = {whiteTexture, fontTexture};
    glDeleteTextures(2, own);
    glDeleteSamplers(1, &magnifiedSampler);
}

bool UiPass::Init(const std::filesystem::path& fontFile)
{
    if (!program.Build("ui", QuadBuffer::VERTEX_SHADER, FRAGMENT_SHADER))
        return false;
    viewProjectionLocation = program.Uniform("u_viewProjection");
    program.Use();
    glUniform1i(program.Uniform("u_texture"), 0);

    quadBuffer.Init();
    glGenSamplers(1, &magnifiedSampler);
    glSamplerParameteri(magnifiedSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(magnifiedSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(magnifiedSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(magnifiedSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    whiteTexture = TextureCache::UploadWhite();
    // Plain quads are most of the UI's pixels; a software rasteriser samples a one-texel texture far faster
    // without mipmaps and filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Labels still draw nothing without a font, but images do.
    if (font.Load(fontFile)) {
        // No mipmaps: building them for a 1024 x 1024 atlas costs a software renderer over 100 ms, again
        // whenever new glyphs arrive, and labels draw at about their rasterised size. The storage only: a
        // frame uploads the rows of new glyphs with their padding, and no other texel is ever sampled.
        fontTexture = TextureCache::Upload(nullptr, Font::ATLAS_SIZE, Font::ATLAS_SIZE, false);
        font.ClearDirty();
    }
    return true;
}

void UiPass::AddQuad(const Basis& basis, const Rect& r, float u0, float v0, float u1, float v1,
                     const std::uint8_t rgba[4], GLuint texture, bool worldSpace, bool magnified)
{
    const Vec3 corners[4] = {basis.At(r.x, r.y), basis.At(r.x, r.y + r.height), basis.At(r.x + r.width, r.y + r.height),
                             basis.At(r.x + r.width, r.y)};
    if (OffScreen(worldSpace ? *worldToClip : *screenToClip, corners))
        return;
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v0, v1, v1, v0};
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    if (!batches.empty() && batches.back().texture == texture && batches.back().worldSpace == worldSpace &&
        batches.back().magnified == magnified) {
        ++batches.back().quadCount;
        return;
    }
    const auto first = static_cast<GLsizei>(vertices.size() / 4 - 1);
    batches.push_back({texture, worldSpace, magnified, first, 1});
}

bool UiPass::Magnified(const Basis& basis, const Rect& r, float texelsAcross, float texelsUp, bool worldSpace) const
{
    // Only upright quads on screen: there a texel's footprint is exactly the quad's scale on each axis, while
    // a turned or tilted quad's level of detail is left to the driver's estimate.
    if (worldSpace || basis.ex.y != 0.0f || basis.ey.x != 0.0f)
        return false;
    return std::fabs(basis.ex.x * r.width) * screenPixelsPerUnit.x >= texelsAcross &&
           std::fabs(basis.ey.y * r.height) * screenPixelsPerUnit.y >= texelsUp;
}

void UiPass::AddImage(const UiGraphic& g, const Image& image, const Basis& basis, bool worldSpace)
{
    const auto& c = image.color;
    const float alpha = c.a * g.alpha;
    if (alpha <= 0.0f)
        return;
    const std::uint8_t rgba[4] = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(alpha)};
    const TextureCache::Texture sprite = image.sprite.empty() ? TextureCache::Texture{} : textures.Get(image.atlas, image.sprite);
    const float fill = image.VisibleFill();
    if (fill <= 0.0f)
        return;
    Rect r = g.frame.rect;
    r.width *= fill;
    const bool magnified =
        sprite.id && Magnified(basis, r, fill * static_cast<float>(sprite.width), static_cast<float>(sprite.height), worldSpace);
    // Image rows run from the top down, so the quad's bottom samples v = 1.
    AddQuad(basis, r, 0.0f, 1.0f, fill, 0.0f, rgba, sprite.id ? sprite.id : whiteTexture, worldSpace, magnified);
}

const std::vector<GlyphQuad>& UiPass::Layout(const Text& text, const Rect& rect)
{
    LaidText& laid = laidTexts[&text];
    if (laid.laidOut && laid.text == text.text && laid.fontSize == text.fontSize &&
        laid.minFontSize == text.minFontSize && laid.alignment == text.alignment && laid.richText == text.richText &&
        laid.rect == rect)
        return laid.quads;
    laid.laidOut = true;
    laid.text = text.text;
    laid.fontSize = text.fontSize;
    laid.minFontSize = text.minFontSize;
    laid.alignment = text.alignment;
    laid.richText = text.richText;
    laid.rect = rect;
    laid.quads.clear();
    layout.Lay(font, layout.FittedRuns(font, text, rect.width), text.alignment, rect, laid.quads);
    return laid.quads;
}

void UiPass::AddText(const UiGraphic& g, const Text& text, const Basis& basis, bool worldSpace)
{
    const auto& c = text.color;
    const float alpha = c.a * g.alpha;
    if (alpha <= 0.0f || text.text.empty() || !font.IsLoaded())
        return;
    const std::vector<GlyphQuad>& quads = Layout(text, g.frame.rect);
    const auto& o = text.outlineColor;
    const float w = text.outlineWidth;
    // The outline is four copies of the label shifted diagonally, added first so that the letters
    // cover their middles. A label of 10 glyph quads thus makes up to 50.
    if (o.a > 0.0f && w > 0.0f) {
        const std::uint8_t rim[4] = {Channel(o.r), Channel(o.g), Channel(o.b), Channel(o.a * g.alpha)};
        for (const Vec2 d : {Vec2{-w, -w}, Vec2{w, -w}, Vec2{-w, w}, Vec2{w, w}})
            for (const GlyphQuad& q : quads)
                AddQuad(basis, {q.x0 + d.x, q.y0 + d.y, q.x1 - q.x0, q.y1 - q.y0}, q.u0, q.v0, q.u1, q.v1, rim,
                        fontTexture, worldSpace);
    }
    const std::uint8_t rgba[4] = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(alpha)};
    for (const GlyphQuad& q : quads)
        AddQuad(basis, {q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, q.u0, q.v0, q.u1, q.v1, rgba, fontTexture, worldSpace);
}

void UiPass::Collect(const Mat4* world, const Mat4& screen)
{
    // Both pointers refer to Draw's arguments and are good only for this call; AddQuad tests
    // against them.
    worldToClip = world;
    screenToClip = &screen;
    vertices.clear();
    batches.clear();
    Canvas::DrawOrder(canvases);
    for (const Canvas* canvas : canvases) {
        const bool worldSpace = canvas->renderMode == RenderMode::WorldSpace;
        if (worldSpace && !world)
            continue;
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const UiGraphic& g : graphics) {
            // Mapping the origin and two unit points gives the whole transform, as long as it is
            // affine. For a frame scaled by 2 and moved by (100, 50), ex is (2, 0) and ey (0, 2),
            // so At(10, 5) is (120, 60).
            const Vec3 origin = g.frame.ToCanvasSpace({0.0f, 0.0f});
            const Basis basis{origin, g.frame.ToCanvasSpace({1.0f, 0.0f}) - origin,
                              g.frame.ToCanvasSpace({0.0f, 1.0f}) - origin, !worldSpace};
            if (const auto* image = dynamic_cast<const Image*>(g.graphic))
                AddImage(g, *image, basis, worldSpace);
            else if (const auto* text = dynamic_cast<const Text*>(g.graphic))
                AddText(g, *text, basis, worldSpace);
        }
    }
}

void UiPass::UploadFontAtlas()
{
    if (!fontTexture || font.DirtyFrom() >= font.DirtyTo())
        return;
    const int from = font.DirtyFrom();
    const int rows = font.DirtyTo() - from;
    const auto& atlas = font.Atlas();
    // The font keeps one coverage byte per pixel and the texture takes four: dirty rows 10 up to
    // but not including 14 make 4 rows, read from row 10 of the atlas and written back at the same
    // height.
    atlasRows.resize(static_cast<size_t>(rows) * Font::ATLAS_SIZE * 4);
    const size_t start = static_cast<size_t>(from) * Font::ATLAS_SIZE;
    for (size_t i = 0; i < static_cast<size_t>(rows) * Font::ATLAS_SIZE; ++i) {
        atlasRows[i * 4 + 0] = 255;
        atlasRows[i * 4 + 1] = 255;
        atlasRows[i * 4 + 2] = 255;
        atlasRows[i * 4 + 3] = atlas[start + i];
    }
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, Font::ATLAS_SIZE, rows, GL_RGBA, GL_UNSIGNED_BYTE, atlasRows.data());
    // Cleared only once the rows are sent; a frame that returns early leaves them marked for the
    // next.
    font.ClearDirty();
}

void UiPass::Draw(const Mat4* world, const Mat4& screen, Vec2 pixelsPerUnit)
{
    screenPixelsPerUnit = pixelsPerUnit;
    Collect(world, screen);
    drawCalls = 0;
    if (batches.empty() || !program.IsValid())
        return;
    UploadFontAtlas();
    quadBuffer.Upload(vertices);
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // World-space canvases (buy buttons, tips and earn texts over the machines) draw over the scene rather than
    // into it: a machine in front never hides a price or a tip.
    glDisable(GL_DEPTH_TEST);
    bool worldSpace = !batches.front().worldSpace;   // forces the first projection to be set
    for (const Batch& b : batches) {
        if (b.worldSpace != worldSpace) {
            worldSpace = b.worldSpace;
            program.SetMatrix(viewProjectionLocation, worldSpace ? *world : screen);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glBindSampler(0, b.magnified ? magnifiedSampler : 0);
        quadBuffer.Draw(b.firstQuad, b.quadCount);
        ++drawCalls;
    }
    // The other passes sample by their textures' own filters.
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    QuadBuffer::Unbind();
}

}  // namespace engine
