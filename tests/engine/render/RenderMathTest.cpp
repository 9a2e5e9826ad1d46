/*
 * Checks the geometry, projection and text arithmetic behind rendering through the numbers they
 * return, without drawing a picture. The mesh tests look at winding, size and triangle counts, and
 * at how a box view or a segment level is chosen. The projection test holds the render matrix
 * against the camera's own screen mapping. The text tests lay out runs with an installed font,
 * follow which atlas rows a new glyph marks for upload, and decode UTF-8.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/Mat4.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Camera.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>
#include <tuple>

using engine::Vec3;

namespace {

// A solid and the segments it is cut in (a box has no segments).
class ShapeMeshTest : public ::testing::TestWithParam<std::tuple<engine::ShapeKind, int>> {};

// Runs for every pairing of solid and segment count listed below.
TEST_P(ShapeMeshTest, IsAClosedUnitSolidWithOutwardFaces)
{
    const engine::ShapeMesh mesh = engine::BuildShapeMesh(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const auto& v : mesh.vertices) {
        // The solid fits a cube of side 1 centred on the origin, so an object's scale is directly
        // its size.
        EXPECT_LE(std::max({std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)}), 0.5f + 1e-5f);
        EXPECT_NEAR(engine::Length(v.normal), 1.0f, 1e-4f);
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const Vec3 normal = engine::Cross(b - a, c - a);
        // The solids are convex and centred on the origin, so the middle of a triangle, taken as a
        // vector, points outwards and can be compared with the triangle's normal.
        const Vec3 centre = (a + b + c) / 3.0f;
        // Each triangle has an area and turns so its cross product points away from the solid's centre.
        EXPECT_GT(engine::Length(normal), 1e-5f) << "triangle " << i / 3;
        EXPECT_GT(engine::Dot(normal, centre), 0.0f) << "triangle " << i / 3;
    }
}

// Blob cannot join this suite: it lies flat in the plane y = 0 through the origin, so its normals
// are at right angles to its triangles' centres and the outward check would get 0. It has its own
// test below.
INSTANTIATE_TEST_SUITE_P(Solids, ShapeMeshTest,
                         ::testing::Combine(::testing::Values(engine::ShapeKind::Box, engine::ShapeKind::Sphere,
                                                              engine::ShapeKind::Cylinder),
                                            ::testing::ValuesIn(engine::ROUND_SEGMENT_LEVELS)));

TEST(RoundShapeMesh, FewerSegmentsMakeFewerTrianglesWithTheOutlineOnTheSameCircle)
{
    for (const engine::ShapeKind kind : {engine::ShapeKind::Sphere, engine::ShapeKind::Cylinder, engine::ShapeKind::Blob}) {
        size_t finer = 0;
        // Goes from the finest level to the coarsest, so each mesh must have strictly fewer
        // indices than the one before it; finer is 0 only before the first.
        for (int level = engine::LEVEL_COUNT - 1; level >= 0; --level) {
            const engine::ShapeMesh mesh = engine::BuildShapeMesh(kind, engine::ROUND_SEGMENT_LEVELS[level]);
            if (finer) {
                EXPECT_LT(mesh.indices.size(), finer) << "level " << level;
            }
            finer = mesh.indices.size();
            // Around the y axis every vertex sits on the radius of its height: the coarse solids are as wide.
            float widest = 0.0f;
            for (const auto& v : mesh.vertices)
                widest = std::max(widest, std::hypot(v.position.x, v.position.z));
            EXPECT_NEAR(widest, 0.5f, 1e-5f) << "level " << level;
        }
    }
}

// Turned boxes seen by the game's camera (pitched down 45 degrees) and by one looking straight along +z:
// the three faces of the chosen view are exactly the faces whose turned normals point against the view.
TEST(BoxView, HoldsExactlyTheFacesTheCameraSees)
{
    const engine::ShapeMesh box = engine::BuildShapeMesh(engine::ShapeKind::Box);
    for (const Vec3 cameraAngles : {Vec3{45, 0, 0}, Vec3{0, 0, 0}})
        for (const Vec3 boxAngles : {Vec3{0, 0, 0}, Vec3{0, 90, 0}, Vec3{0, 180, 0}, Vec3{30, 40, 0},
                                     Vec3{-60, 200, 15}, Vec3{90, 0, 0}, Vec3{10, -135, 170}}) {
            const Vec3 forward = engine::Quat::FromEuler(cameraAngles).Rotate(Vec3::Forward());
            const engine::Quat turn = engine::Quat::FromEuler(boxAngles);
            // The view direction is turned back into the box's own frame, because a view is chosen
            // and built for an unturned box. That is also why the normals compared below are the
            // unturned ones.
            const engine::ShapeMesh seen = engine::BuildBoxView(engine::BoxViewFor(turn.Inverse().Rotate(forward)));
            std::vector<Vec3> expected;
            // Faces at right angles to the view are left out by the small margin. An unturned box
            // seen along +z expects only its -z face, and the other two faces of the view are
            // free.
            for (size_t v = 0; v < box.vertices.size(); v += 4)   // four corners a face
                if (engine::Dot(turn.Rotate(box.vertices[v].normal), forward) < -1e-4f)
                    expected.push_back(box.vertices[v].normal);
            std::vector<Vec3> faces;
            for (size_t v = 0; v < seen.vertices.size(); v += 4)
                faces.push_back(seen.vertices[v].normal);
            // A view holds three faces even when fewer are visible: 3 faces of 2 triangles make 18
            // indices.
            ASSERT_EQ(faces.size(), 3u);
            EXPECT_EQ(seen.indices.size(), 18u);
            for (const Vec3 n : expected)   // a face seen edge-on may go either way
                EXPECT_NE(std::find(faces.begin(), faces.end(), n), faces.end())
                    << "camera " << cameraAngles.x << " box " << boxAngles.x << "," << boxAngles.y << "," << boxAngles.z;
        }
}

// Relies on the numbering of the views: counted from the other end, the same number gives the
// opposite view. The outward normals of all six faces cancel out, whereas a face held by both
// views would leave a remainder.
TEST(BoxView, OppositeViewsTogetherMakeTheWholeBox)
{
    for (int view = 0; view < engine::BOX_VIEW_COUNT; ++view) {
        const engine::ShapeMesh mesh = engine::BuildBoxView(view);
        const engine::ShapeMesh back = engine::BuildBoxView(engine::BOX_VIEW_COUNT - 1 - view);
        Vec3 sum{0, 0, 0};
        for (size_t v = 0; v < mesh.vertices.size(); v += 4)
            sum = sum + mesh.vertices[v].normal + back.vertices[v].normal;
        EXPECT_NEAR(engine::Length(sum), 0.0f, 1e-6f) << "view " << view;
    }
}

// A radius on screen in pixels and the segment count expected for it.
struct RoundLevelCase {
    float radiusPixels;
    int segments;
};
class RoundLevel : public ::testing::TestWithParam<RoundLevelCase> {};

// With a tolerance of one pixel: six segments stray 0.134 r, eight 0.076 r, twelve 0.034 r.
TEST_P(RoundLevel, TakesTheFewestSegmentsThatKeepTheOutlineRound)
{
    const int level = engine::RoundLevelFor(GetParam().radiusPixels);
    // The level is used as an index into ROUND_SEGMENT_LEVELS, so the range has to be asserted
    // before the lookup.
    ASSERT_GE(level, 0);
    ASSERT_LT(level, engine::LEVEL_COUNT);
    EXPECT_EQ(engine::ROUND_SEGMENT_LEVELS[level], GetParam().segments);
}
// The radii sit on both sides of each switch. Six segments stray 0.99 pixels at 7.4 but 1.02 at
// 7.6, so eight take over; eight stray just under a pixel at 13.1 and just over at 13.2. At 400
// even twelve stray more than a pixel, but there is no finer level to take.
INSTANTIATE_TEST_SUITE_P(Radii, RoundLevel, ::testing::Values(
    RoundLevelCase{0.0f, 6}, RoundLevelCase{3.0f, 6}, RoundLevelCase{7.4f, 6},          // tiny: a hexagon
    RoundLevelCase{7.6f, 8}, RoundLevelCase{10.5f, 8}, RoundLevelCase{13.1f, 8},        // an egg on the tube
    RoundLevelCase{13.2f, 12}, RoundLevelCase{29.0f, 12},                               // the full count
    RoundLevelCase{400.0f, 12}, RoundLevelCase{std::numeric_limits<float>::infinity(), 12},
    RoundLevelCase{std::numeric_limits<float>::quiet_NaN(), 12}));                      // never coarser when unsure

TEST(BlobMesh, IsAFewTrianglesFacingUpThatFadeFromTheCentreToTheRim)
{
    const engine::ShapeMesh mesh = engine::BuildShapeMesh(engine::ShapeKind::Blob);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_LE(mesh.indices.size() / 3, 16u);
    for (const auto& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        const float r = std::hypot(v.position.x, v.position.z);
        // Only the centre is opaque and every other vertex is fully transparent; the fade between
        // them comes from interpolation across each triangle.
        EXPECT_FLOAT_EQ(v.alpha, r < 1e-6f ? 1.0f : 0.0f) << "at radius " << r;
        EXPECT_LE(r, 0.5f + 1e-5f);
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // In a flat mesh the cross product has only a y part, twice the triangle's area. A
        // positive value therefore shows both that the triangle faces up and that it is not
        // degenerate.
        EXPECT_GT(engine::Cross(b - a, c - a).y, 1e-5f) << "triangle " << i / 3;
    }
}

// The telling word may stand anywhere in the name: llvmpipe is followed by version details,
// SwiftShader comes after another word.
TEST(SoftwareRenderer, IsKnownByTheDriversName)
{
    EXPECT_TRUE(engine::Renderer::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::Renderer::IsSoftwareRenderer("softpipe"));
    EXPECT_TRUE(engine::Renderer::IsSoftwareRenderer("Google SwiftShader"));
    EXPECT_FALSE(engine::Renderer::IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(engine::Renderer::IsSoftwareRenderer("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
    EXPECT_FALSE(engine::Renderer::IsSoftwareRenderer(""));
}

class ProjectionTest : public testing_support::GameTest {};

TEST_F(ProjectionTest, CameraMatrixAgreesWithWorldToScreenPoint)
{
    // WorldToScreenPoint works in the platform's screen size, so it must have the same 750 : 1334
    // ratio that is passed to the matrix below.
    engine::Platform().screenWidth = 750;
    engine::Platform().screenHeight = 1334;
    engine::GameObject* go = world->CreateObject("Main Camera");
    go->transform.SetPosition({3, 11.3f, -7});
    go->transform.SetEulerAngles({50, -26.499f, 0});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 8.5f;
    const engine::Mat4 m = engine::Mat4::OrthographicView(*camera, 750.0f / 1334.0f);
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{4, -1, 9}, Vec3{-12, 2, 3}}) {
        const Vec3 screen = camera->WorldToScreenPoint(p);
        // The matrix is stored column by column, with the translation in elements 12 to 14. An
        // orthographic view leaves w at 1, so no division follows.
        const float x = m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12];
        const float y = m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13];
        const float z = m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14];
        // Clip coordinates run from -1 to 1; halving and adding a half gives the share of the
        // screen, which is then scaled to pixels.
        EXPECT_NEAR((x * 0.5f + 0.5f) * 750.0f, screen.x, 1e-2f);
        EXPECT_NEAR((y * 0.5f + 0.5f) * 1334.0f, screen.y, 1e-2f);
        // The screen point's z is a distance from the camera. As a share of the way from the near
        // to the far plane it must match the matrix's depth once that is mapped from -1..1 to
        // 0..1.
        const float depth = (screen.z - camera->nearClip) / (camera->farClip - camera->nearClip);
        EXPECT_NEAR(z * 0.5f + 0.5f, depth, 1e-4f);
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A skip here also keeps the test body from running, so the tests can count on a loaded font.
    void SetUp() override
    {
        if (!font.Load(engine::Renderer::FontPath()))
            GTEST_SKIP() << "The font " << engine::Renderer::FontPath() << " is not installed";
    }
    // The default rectangle is 400 wide and 100 high with its origin at the lower left; y grows
    // upwards.
    std::vector<engine::GlyphQuad> Lay(const std::vector<engine::TextRun>& runs, engine::TextAnchor anchor,
                                       engine::Rect rect = {0, 0, 400, 100})
    {
        std::vector<engine::GlyphQuad> quads;
        layout.Lay(font, runs, anchor, rect, quads);
        return quads;
    }
    // Left and Right read the first and last quad, so they need a non-empty result, and they give
    // a text's extent only when it is a single line.
    static float Left(const std::vector<engine::GlyphQuad>& q) { return q.front().x0; }
    static float Right(const std::vector<engine::GlyphQuad>& q) { return q.back().x1; }
    static float Top(const std::vector<engine::GlyphQuad>& q)
    {
        float top = -1e9f;
        for (const auto& g : q)
            top = std::max(top, g.y1);
        return top;
    }

    engine::Font font;
    engine::TextLayout layout;
};

TEST_F(TextLayoutTest, AlignsWithinTheRectangle)
{
    const std::vector<engine::TextRun> runs{{"Gold", 40.0f}};
    const auto left = Lay(runs, engine::TextAnchor::UpperLeft);
    const auto centre = Lay(runs, engine::TextAnchor::MiddleCenter);
    const auto right = Lay(runs, engine::TextAnchor::LowerRight);
    ASSERT_EQ(left.size(), 4u);
    // The slack of 4 leaves room for the blank space a glyph may have beside its ink.
    EXPECT_NEAR(Left(left), 0.0f, 4.0f);
    EXPECT_NEAR(Right(right), 400.0f, 4.0f);
    EXPECT_NEAR((Left(centre) + Right(centre)) * 0.5f, 200.0f, 4.0f);
    EXPECT_LE(Top(left), 100.0f);
    EXPECT_GT(Top(left), 100.0f - 40.0f);
    // Text 40 units high standing at the bottom must end well below the middle of the 100-unit
    // rectangle.
    EXPECT_LT(Top(right), 45.0f);
    EXPECT_GT(Top(left), Top(centre));
}

TEST_F(TextLayoutTest, LargerRunsHaveLargerGlyphs)
{
    const auto quads = Lay({{"x", 20.0f}, {"x", 40.0f}}, engine::TextAnchor::LowerLeft);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR((quads[1].x1 - quads[1].x0) / (quads[0].x1 - quads[0].x0), 2.0f, 0.25f);
    // The letter x has no part below the baseline, so the bottom edges of both quads show where it
    // lies.
    EXPECT_NEAR(quads[0].y0, quads[1].y0, 1.5f);   // both on one baseline
}

TEST_F(TextLayoutTest, BreaksAtNewlinesAndAtSpacesPastTheWidth)
{
    const auto twoLines = Lay({{"ab\ncd", 30.0f}}, engine::TextAnchor::UpperLeft);
    // The newline makes no quad, so quads 0 and 1 are "ab" and quads 2 and 3 are "cd".
    ASSERT_EQ(twoLines.size(), 4u);
    EXPECT_GT(twoLines[0].y0, twoLines[2].y1 - 5.0f);
    EXPECT_NEAR(twoLines[2].x0, twoLines[0].x0, 3.0f);

    const auto wrapped = Lay({{"aaaa bbbb", 30.0f}}, engine::TextAnchor::UpperLeft, {0, 0, 90, 100});
    // Nine characters give eight quads because the space has none; quad 4 is the first "b".
    ASSERT_EQ(wrapped.size(), 8u);
    EXPECT_LT(wrapped[4].y1, wrapped[0].y0 + 5.0f);   // "bbbb" on the next line
    EXPECT_NEAR(wrapped[4].x0, wrapped[0].x0, 3.0f);

    const auto unbroken = Lay({{"aaaaaaaaaa", 30.0f}}, engine::TextAnchor::UpperLeft, {0, 0, 90, 100});
    ASSERT_EQ(unbroken.size(), 10u);
    EXPECT_NEAR(unbroken[9].y0, unbroken[0].y0, 0.01f);   // no space: one line that overflows
}

// The renderer uploads only dirty rows: a new glyph's rows and the padding its edges are filtered with.
TEST_F(TextLayoutTest, ANewGlyphMarksItsRowsAndTheirPaddingDirty)
{
    EXPECT_EQ(font.DirtyFrom(), 0);
    EXPECT_EQ(font.DirtyTo(), engine::Font::ATLAS_SIZE);   // a loaded atlas is not on any texture yet
    // Stands in for the renderer having uploaded the atlas, so that only what follows counts as
    // dirty.
    font.ClearDirty();
    // The first request for a character draws it into the atlas. The reference is read again after
    // another glyph has been added, so adding glyphs must not move the stored ones.
    const engine::Font::Glyph& w = font.GetGlyph(U'W');
    ASSERT_TRUE(w.visible);
    const auto height = static_cast<int>(w.y1 - w.y0);
    const int top = static_cast<int>(std::lround(w.v1 * engine::Font::ATLAS_SIZE));   // the glyph's first row
    EXPECT_EQ(top, 4);
    EXPECT_EQ(font.DirtyFrom(), 0);
    // Four rows of padding lie above and below the glyph, and the end is exclusive: a glyph 30
    // rows high would mark rows 0 to 37, with DirtyTo at 38.
    EXPECT_EQ(font.DirtyTo(), top + height + 4);
    // A known glyph marks nothing; a new one beside it on the shelf marks its own rows and padding.
    font.ClearDirty();
    font.GetGlyph(U'W');
    // A start at or past the end means that nothing is dirty.
    EXPECT_GE(font.DirtyFrom(), font.DirtyTo());
    const engine::Font::Glyph& bar = font.GetGlyph(U'|');
    EXPECT_EQ(font.DirtyFrom(), 0);
    EXPECT_EQ(font.DirtyTo(), top + static_cast<int>(bar.y1 - bar.y0) + 4);
    // The bar being taller makes sure that the range just checked could not simply be the one W
    // had marked.
    EXPECT_GT(bar.y1 - bar.y0, w.y1 - w.y0);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes)
{
    std::vector<char32_t> out;
    // One character each of one, two, three and four bytes. For the second, C3 gives the bits 3
    // and A9 the bits 0x29, so 3 * 64 + 0x29 = 0xE9.
    engine::DecodeUtf8("a\xC3\xA9\xE9\x87\x91\xF0\x9F\xA5\x9A", out);
    EXPECT_EQ(out, (std::vector<char32_t>{U'a', U'\u00E9', U'\u91D1', U'\U0001F95A'}));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape. FF can never occur in UTF-8 and the final C3 lacks its second byte; each becomes
    // U+FFFD while the b between them survives. The earlier contents of out are replaced, not
    // added to.
    engine::DecodeUtf8("\xFF" "b\xC3", out);
    EXPECT_EQ(out, (std::vector<char32_t>{0xFFFD, U'b', 0xFFFD}));
}

}  // namespace
