#include "engine/backend/OffscreenContext.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/io/Assets.h"
#include "engine/io/Template.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "support/GameTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 300;
constexpr int HEIGHT = 400;

struct Pixel {
    int r, g, b, a;
};

// A known scene: a camera looking along +z at 40 pixels a unit (size 5 on 400 rows), a dark background, a
// red 2 x 2 x 2 box in the middle and a 60 x 60 blue image in the lower-left corner of the screen.
const char* SCENE = R"({
  "name": "Scene",
  "children": [
    { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographicSize": 5, "backgroundColor": [0.2, 0.2, 0.2, 1] } ] },
    { "name": "Box", "transform": { "scale": [2, 2, 2] },
      "components": [ { "type": "MeshShape", "shape": "Box", "color": [1, 0, 0, 1] } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas", "renderMode": "ScreenSpace" } ],
      "children": [
        { "name": "Corner", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [0, 0], "sizeDelta": [150, 150] },
            { "type": "Image", "color": [0, 0, 1, 1] } ] } ] }
  ]
})";

class RenderSceneTest : public testing_support::GameTest {
protected:
    void SetUp() override
    {
        if (const std::string why = engine::OffscreenUnavailableReason(); !why.empty())
            GTEST_SKIP() << "No OpenGL context can be had here, so nothing is rendered: " << why;
        engine::RegisterSceneComponents();
        engine::RegisterUiComponents();
        root = engine::Template::Instantiate(nlohmann::json::parse(SCENE), nullptr);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { engine::Sprite::ClearCache(); }

    engine::GameObject* Add(const char* json)
    {
        return engine::Template::Instantiate(nlohmann::json::parse(json), &root->transform);
    }
    void Render()
    {
        ASSERT_TRUE(engine::RenderToPixels(WIDTH, HEIGHT, pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(WIDTH) * HEIGHT * 4);
    }
    // (x, y) in screen pixels, origin at the bottom left.
    Pixel At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(HEIGHT - 1 - y) * WIDTH + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    engine::GameObject* root = nullptr;
    std::vector<std::uint8_t> pixels;
};

void ExpectBackground(Pixel p)
{
    EXPECT_NEAR(p.r, 51, 1);
    EXPECT_NEAR(p.g, 51, 1);
    EXPECT_NEAR(p.b, 51, 1);
    EXPECT_EQ(p.a, 255);
}

TEST_F(RenderSceneTest, DrawsTheBoxTheImageAndTheBackground)
{
    Render();
    // The box covers 80 x 80 pixels around the centre (150, 200), lit but still plainly red.
    for (const auto& [x, y] : {std::pair{150, 200}, {115, 165}, {185, 235}}) {
        const Pixel p = At(x, y);
        EXPECT_GT(p.r, 120) << x << "," << y;
        EXPECT_LT(p.g, 10) << x << "," << y;
        EXPECT_LT(p.b, 10) << x << "," << y;
    }
    // The image: on this 3:4 screen the UI's height sets its scale (400 pixels hold 1160 units), so 150 units
    // are 51.7 pixels.
    for (const auto& [x, y] : {std::pair{1, 1}, {50, 50}, {30, 5}}) {
        const Pixel p = At(x, y);
        EXPECT_EQ(p.b, 255) << x << "," << y;
        EXPECT_EQ(p.r, 0) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{54, 30}, {30, 54}, {150, 245}, {150, 155}, {105, 200}, {295, 395}})
        ExpectBackground(At(x, y));
}

TEST_F(RenderSceneTest, CountsTheFragmentsOfEachPassOnlyWhenAsked)
{
    const engine::FrameStats& stats = engine::OffscreenContext::Shared()->GetRenderer().LastFrame();
    Render();
    EXPECT_EQ(stats.shapeFragments, -1);
    EXPECT_EQ(stats.uiFragments, -1);
    engine::Renderer::CountFragments() = true;
    Render();
    engine::Renderer::CountFragments() = false;
    // The box's face seen square on: 80 x 80 pixels. The image: 150 units, 51.7 pixels a side.
    EXPECT_NEAR(stats.shapeFragments, 80 * 80, 80 * 4);
    EXPECT_NEAR(stats.uiFragments, 52 * 52, 52 * 4);
    EXPECT_EQ(stats.particleFragments, 0);
}

TEST_F(RenderSceneTest, NearerShapesHideFartherOnes)
{
    Add(R"({"name": "Behind", "transform": {"position": [0, 0, 3], "scale": [4, 4, 1]},
            "components": [{"type": "MeshShape", "shape": "Box", "color": [0, 1, 0, 1]}]})");
    Render();
    EXPECT_GT(At(150, 200).r, 120);
    EXPECT_LT(At(150, 200).g, 10);
    EXPECT_GT(At(150, 260).g, 120);   // beside the red box, inside the green one
    EXPECT_LT(At(150, 260).r, 10);
}

TEST_F(RenderSceneTest, ScreenImagesDrawOverShapesAndBlend)
{
    Add(R"({"name": "Veil", "components": [{"type": "Canvas", "sortingOrder": 5}],
            "children": [{"name": "Half", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [1, 1, 1, 0.5]}]}]})");
    Render();
    const Pixel box = At(150, 200);
    EXPECT_GT(box.g, 120);   // white at half over red: pink
    EXPECT_GT(box.r, 200);
    EXPECT_NEAR(At(150, 380).r, (51 + 255) / 2, 2);   // and over the background
    EXPECT_EQ(At(150, 380).a, 255);
}

TEST_F(RenderSceneTest, FacesOfATurnedBoxAreShadedApart)
{
    root->transform.Find("Box")->SetEulerAngles({30, 40, 0});
    Render();
    // Three faces show, each in one flat shade of red.
    std::map<int, int> shades;   // red value -> pixels
    for (int y = 120; y < 280; ++y)
        for (int x = 70; x < 230; ++x)
            if (const Pixel p = At(x, y); p.g == 0 && p.r > 40)
                ++shades[p.r];
    int faces = 0;
    for (const auto& [red, count] : shades)
        faces += count > 300;
    EXPECT_EQ(faces, 3);
}

TEST_F(RenderSceneTest, LabelsDrawGlyphsInTheirRectangle)
{
    Add(R"({"name": "Hud", "components": [{"type": "Canvas"}],
            "children": [{"name": "Label", "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
               "anchoredPosition": [0, 0], "sizeDelta": [600, 150]},
              {"type": "Text", "text": "YOLK 88", "fontSize": 100, "alignment": "MiddleCenter",
               "color": [1, 1, 1, 1]}]}]})");
    Render();
    // The label's rectangle is the top 60 rows of the screen; count the white-ish pixels there.
    int inked = 0, total = 0;
    for (int y = HEIGHT - 60; y < HEIGHT; ++y)
        for (int x = 30; x < 270; ++x, ++total)
            inked += At(x, y).r > 200;
    EXPECT_GT(inked, total / 20);
    EXPECT_LT(inked, total / 2);
    for (int x = 0; x < WIDTH; x += 10)
        ExpectBackground(At(x, HEIGHT - 75));   // nothing below the label
}

// Filtering at a glyph's edge reaches into the atlas around it, which must be white of no coverage: a white
// label on white shows no grey fringe.
TEST_F(RenderSceneTest, WhiteLabelsOnWhiteShowNoFringe)
{
    root->transform.Find("Box")->gameObject->SetActive(false);
    Add(R"({"name": "Hud", "components": [{"type": "Canvas"}],
            "children": [
              {"name": "Paper", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [1, 1, 1, 1]}]},
              {"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 300]},
                {"type": "Text", "text": "Wq@&%", "fontSize": 160, "alignment": "MiddleCenter",
                 "color": [1, 1, 1, 1]}]}]})");
    Render();
    int grey = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            grey += At(x, y).r < 250 || At(x, y).g < 250 || At(x, y).b < 250;
    EXPECT_EQ(grey, 0);
}

TEST_F(RenderSceneTest, OutlinedLabelsDrawADarkRimAroundTheirGlyphs)
{
    root->transform.Find("Box")->gameObject->SetActive(false);
    const char* label = R"({"name": "Hud", "components": [{"type": "Canvas"}],
            "children": [{"name": "Label", "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 300]},
              {"type": "Text", "text": "88", "fontSize": 200, "alignment": "MiddleCenter", "color": [1, 1, 1, 1],
               "outlineColor": [0, 0, 0, 1], "outlineWidth": OUTLINE}]}]})";
    auto darkPixels = [&](const char* width) {
        std::string json = label;
        json.replace(json.find("OUTLINE"), 7, width);
        engine::GameObject* hud = Add(json.c_str());
        Render();
        int dark = 0;
        for (int y = 100; y < 300; ++y)
            for (int x = 30; x < 270; ++x)
                dark += At(x, y).r < 25;
        hud->transform.SetParent(nullptr);
        hud->SetActive(false);
        return dark;
    };
    const int plain = darkPixels("0");
    const int outlined = darkPixels("4");
    EXPECT_EQ(plain, 0);   // white glyphs on the grey background only
    EXPECT_GT(outlined, 200);
}

TEST_F(RenderSceneTest, WorldSpaceLabelsShowOverTheShapesInFrontOfThem)
{
    // A green world-space panel behind the red box (farther from the camera) still covers it on screen.
    Add(R"({"name": "Tip", "transform": {"position": [0, 0, 3], "scale": [0.01, 0.01, 0.01]},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
                           {"type": "RectTransform", "sizeDelta": [100, 100]}],
            "children": [{"name": "Bg", "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]})");
    Render();
    const Pixel p = At(150, 200);
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.r, 10);
}

// A window's dimming mask, a screen-space image over the whole screen, darkens what floats in the scene as it
// darkens the scene itself, whenever the world-space canvas came to be and whatever its sorting order: the texts
// over the machines are part of the scene under the window.
struct MaskCase {
    const char* name;
    bool panelAfterMask;   // an earn text taken from the pool while the window is open
    int panelSortingOrder;
};

class MaskOverWorldSpace : public RenderSceneTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskOverWorldSpace, DimsAWorldSpacePanelLikeTheScene)
{
    std::string panel = R"({"name": "Tip", "transform": {"position": [0, 0, -2], "scale": [0.01, 0.01, 0.01]},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": ORDER},
                           {"type": "RectTransform", "sizeDelta": [100, 100]}],
            "children": [{"name": "Bg", "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]})";
    panel.replace(panel.find("ORDER"), 5, std::to_string(GetParam().panelSortingOrder));
    const char* mask = R"({"name": "ModalPanel", "components": [{"type": "Canvas", "sortingOrder": 1}],
            "children": [{"name": "Mask", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [0, 0, 0, 0.6]}]}]})";
    Render();
    const int boxRed = At(150, 235).r;   // the box beside the panel, unmasked
    if (GetParam().panelAfterMask) {
        Add(mask);
        Render();
        Add(panel.c_str());
    } else {
        Add(panel.c_str());
        Render();
        Add(mask);
    }
    Render();
    const Pixel tip = At(150, 200);   // the panel, a unit across (40 pixels), in front of the box
    EXPECT_NEAR(tip.g, 102, 2);       // 40 % of its green is left under the mask
    EXPECT_LT(tip.r, 10);
    EXPECT_NEAR(At(150, 235).r, 0.4 * boxRed, 2);   // as much as of the box's red
    EXPECT_NEAR(At(150, 380).r, 20, 2);             // and of the background's grey
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskOverWorldSpace, ::testing::Values(
    MaskCase{"PanelFirst", false, 0}, MaskCase{"PanelAfterTheMask", true, 0}, MaskCase{"PanelSortedHigh", true, 10}),
    [](const ::testing::TestParamInfo<MaskCase>& c) { return std::string(c.param.name); });

TEST_F(RenderSceneTest, WorldSpaceQuadsWhollyOffScreenAreSkippedAndThoseReachingInAreDrawn)
{
    // The view is 7.5 units wide, from x = -3.75 to 3.75; each panel is a unit wide.
    const char* tip = R"({"name": "Tip", "transform": {"position": [X, 0, -1], "scale": [0.01, 0.01, 0.01]},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
                           {"type": "RectTransform", "sizeDelta": [100, 100]}],
            "children": [{"name": "Bg", "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]})";
    for (const char* x : {"10", "-4.4", "4.0"}) {
        std::string json = tip;
        json.replace(json.find('X'), 1, x);
        Add(json.c_str());
    }
    Render();
    EXPECT_EQ(engine::OffscreenContext::Shared()->GetRenderer().LastFrame().uiQuads, 2);   // the corner image too
    const Pixel edge = At(WIDTH - 3, 200);   // x = 4 reaches half a unit into the view
    EXPECT_GT(edge.g, 200);
    EXPECT_LT(edge.r, 10);
}

TEST_F(RenderSceneTest, BlobShadowsDarkenTheGroundMostAtTheirCentre)
{
    root->transform.Find("Box")->SetEulerAngles({-90, 0, 0});   // its top now faces the camera
    root->transform.Find("Box")->SetLocalScale({6, 0.2f, 6});
    Add(R"({"name": "Shadow", "transform": {"position": [0, 0, -0.2], "rotation": [-90, 0, 0]},
            "components": [{"type": "MeshShape", "shape": "Blob", "size": [4, 1, 4], "color": [0, 0, 0, 0.6]}]})");
    Render();
    const int centre = At(150, 200).r;
    const int halfway = At(150 + 40, 200).r;   // one unit out of two
    const int outside = At(150 + 100, 200).r;  // beyond the rim, still on the red slab
    EXPECT_LT(centre, halfway);
    EXPECT_LT(halfway, outside);
    EXPECT_GT(centre, 20);   // translucent: the red still shows through
}

TEST_F(RenderSceneTest, SpritesSampleTheirImageTheRightWayUp)
{
    const auto assets = std::filesystem::path(YOLK_BINARY_DIR) / "render-test-assets";
    std::filesystem::create_directories(assets / "Atlas" / "Test");
    // Top half yellow, bottom half cyan, rows from the top down as in the file.
    std::vector<std::uint8_t> image(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &image[static_cast<size_t>(y * 16 + x) * 4];
            p[0] = y < 8 ? 255 : 0;
            p[2] = y < 8 ? 0 : 255;
        }
    ASSERT_TRUE(stbi_write_png((assets / "Atlas" / "Test" / "halves.png").string().c_str(), 16, 16, 4, image.data(),
                               16 * 4));
    engine::Assets::SetRoot(assets);
    Add(R"({"name": "Icons", "components": [{"type": "Canvas"}],
            "children": [
              {"name": "Sprite", "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "sizeDelta": [200, 200]},
                {"type": "Image", "atlas": "Test", "sprite": "halves"}]},
              {"name": "Missing", "components": [
                {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                 "sizeDelta": [100, 100]},
                {"type": "Image", "atlas": "Test", "sprite": "nothing", "color": [0, 1, 0, 1]}]}]})");
    Render();
    const Pixel upper = At(WIDTH - 40, 60);
    const Pixel lower = At(WIDTH - 40, 20);
    EXPECT_EQ(upper.r, 255);
    EXPECT_EQ(upper.b, 0);
    EXPECT_EQ(lower.r, 0);
    EXPECT_EQ(lower.b, 255);
    const Pixel missing = At(WIDTH - 20, HEIGHT - 20);   // a plain quad of the image's colour
    EXPECT_EQ(missing.g, 255);
    EXPECT_EQ(missing.r, 0);
}

// A sprite of one-texel black and white squares, drawn larger than its texels and smaller: large, each texel
// shows as itself (no mipmap level blurs it); small, the mipmaps average it to grey instead of picking
// texels apart.
struct CheckerCase {
    float units;         // the image's side in canvas units; 1160 units are 400 pixels here
    bool texelsApart;    // whether black and white must both show
};

class CheckerSprite : public RenderSceneTest, public ::testing::WithParamInterface<CheckerCase> {};

TEST_P(CheckerSprite, ShowsItsTexelsWhenLargeAndTheirAverageWhenSmall)
{
    const testing_support::TempFolder assets("render-checker-");
    std::filesystem::create_directories(assets.Path() / "Atlas" / "Test");
    constexpr int SIDE = 32;
    std::vector<std::uint8_t> image(SIDE * SIDE * 4, 255);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            for (int c = 0; c < 3; ++c)
                image[static_cast<size_t>(y * SIDE + x) * 4 + static_cast<size_t>(c)] = (x + y) % 2 ? 255 : 0;
    ASSERT_TRUE(stbi_write_png((assets.Path() / "Atlas" / "Test" / "checker.png").string().c_str(), SIDE, SIDE, 4,
                               image.data(), SIDE * 4));
    engine::Assets::SetRoot(assets.Path());
    const float units = GetParam().units;
    Add((R"({"name": "Icons", "components": [{"type": "Canvas"}],
             "children": [{"name": "Checker", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [300, 300], "sizeDelta": [)" + std::to_string(units) + ", " + std::to_string(units) +
         R"(]}, {"type": "Image", "atlas": "Test", "sprite": "checker"}]}]})").c_str());
    Render();
    const int first = static_cast<int>(300.0f * 400.0f / 1160.0f) + 2;
    const int last = static_cast<int>((300.0f + units) * 400.0f / 1160.0f) - 2;
    ASSERT_LT(first, last);
    int darkest = 255, lightest = 0;
    for (int y = first; y <= last; ++y)
        for (int x = first; x <= last; ++x) {
            darkest = std::min(darkest, At(x, y).g);
            lightest = std::max(lightest, At(x, y).g);
        }
    if (GetParam().texelsApart) {
        EXPECT_LT(darkest, 30);
        EXPECT_GT(lightest, 225);
    } else {
        EXPECT_GT(darkest, 90);
        EXPECT_LT(lightest, 165);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CheckerSprite, ::testing::Values(
    CheckerCase{290.0f, true},    // 100 pixels for 32 texels
    CheckerCase{29.0f, false}));  // 10 pixels

TEST_F(RenderSceneTest, FilledImageShowsItsLeftShare)
{
    Add(R"({"name": "Bars", "components": [{"type": "Canvas"}],
            "children": [{"name": "Bar", "components": [
              {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
               "sizeDelta": [500, 50]},
              {"type": "Image", "color": [1, 1, 0, 1], "imageType": "Filled", "fillAmount": 0.25}]}]})");
    Render();
    EXPECT_EQ(At(40, HEIGHT - 10).g, 255);    // 500 units are 172.4 pixels; a quarter is 43.1
    ExpectBackground(At(47, HEIGHT - 10));
}

TEST_F(RenderSceneTest, ShapesOutOfViewAreSkippedAndThoseReachingInAreDrawn)
{
    // The view is 7.5 units wide: x = 10 is far outside, a unit box at x = 4 reaches in by half a unit.
    Add(R"({"name": "Far", "transform": {"position": [10, 0, 0]},
            "components": [{"type": "MeshShape", "shape": "Box", "color": [0, 1, 0, 1]}]})");
    Add(R"({"name": "Edge", "transform": {"position": [4, 0, 0]},
            "components": [{"type": "MeshShape", "shape": "Box", "color": [0, 1, 0, 1]}]})");
    Render();
    const engine::Renderer& renderer = engine::OffscreenContext::Shared()->GetRenderer();
    EXPECT_EQ(renderer.ShapesDrawn(), 2);
    EXPECT_GT(At(WIDTH - 5, 200).g, 120);   // the edge box's visible part
    engine::Renderer::CullOffScreen() = false;
    Render();
    EXPECT_EQ(renderer.ShapesDrawn(), 3);
    engine::Renderer::CullOffScreen() = true;
}

TEST_F(RenderSceneTest, SpheresSmallOnScreenAreCutCoarserAndStillDrawRound)
{
    root->transform.Find("Box")->gameObject->SetActive(false);
    // 40 pixels a unit: a sphere of diameter 0.3 spans 12 pixels, one of diameter 4 spans 160.
    Add(R"({"name": "Pea", "transform": {"position": [-2, 0, 0]},
            "components": [{"type": "MeshShape", "shape": "Sphere", "size": [0.3, 0.3, 0.3], "color": [1, 1, 0, 1]}]})");
    Render();
    const engine::FrameStats& small = engine::OffscreenContext::Shared()->GetRenderer().LastFrame();
    const auto trianglesOf = [](int segments) {
        return static_cast<int>(engine::BuildShapeMesh(engine::ShapeKind::Sphere, segments).indices.size() / 3);
    };
    EXPECT_EQ(small.shapeTriangles, trianglesOf(engine::ROUND_SEGMENT_LEVELS[0]));
    int inked = 0;
    for (int y = 190; y < 210; ++y)
        for (int x = 60; x < 80; ++x)
            inked += At(x, y).g > 120 && At(x, y).b < 60;
    // A disc of radius 6 pixels covers about 113; its coarse polygon loses a little at the rim.
    EXPECT_GT(inked, 95);
    EXPECT_LT(inked, 125);

    root->transform.Find("Pea")->SetLocalScale({13.33f, 13.33f, 13.33f});
    Render();
    EXPECT_EQ(engine::OffscreenContext::Shared()->GetRenderer().LastFrame().shapeTriangles,
              trianglesOf(engine::FULL_ROUND_SEGMENTS));
}

TEST_F(RenderSceneTest, ParticlesDrawInFrontOfTheirShapesAndOverTheUiOneCallPerEffect)
{
    // Big still squares: one in front of the box, one on the screen canvas over the blue image.
    engine::GameObject* smoke = Add(R"({"name": "FX_smoke", "transform": {"position": [0, 0, -2]},
        "components": [{"type": "ParticleEffect"}]})");
    engine::GameObject* cash = engine::Template::Instantiate(
        nlohmann::json::parse(R"({"name": "FX_cash", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "anchoredPosition": [75, 75], "sizeDelta": [10, 10]}, {"type": "ParticleEffect"}]})"),
        root->transform.Find("Canvas"));
    engine::ParticlePreset inWorld;
    std::string error;
    ASSERT_TRUE(engine::ParticlePreset::FromJson(nlohmann::json::parse(R"({"burst": 3, "speed": 0, "gravity": [0, 0, 0],
        "size": 1, "shape": "Square", "color": [0, 1, 0, 1], "lifetime": 10})"), inWorld, error));
    engine::ParticlePreset screen = inWorld;
    screen.size[0] = screen.size[1] = 100.0f;   // UI units
    screen.color[0] = screen.color[1] = {1.0f, 1.0f, 0.0f, 1.0f};
    smoke->GetComponent<engine::ParticleEffect>()->SetPreset(&inWorld);
    cash->GetComponent<engine::ParticleEffect>()->SetPreset(&screen);
    // Emitted on a screen of the picture's size, as the game's frames and screenshots are.
    const int savedWidth = engine::Platform().screenWidth;
    const int savedHeight = engine::Platform().screenHeight;
    engine::Platform().screenWidth = WIDTH;
    engine::Platform().screenHeight = HEIGHT;
    smoke->GetComponent<engine::ParticleEffect>()->Play();
    cash->GetComponent<engine::ParticleEffect>()->Play();
    engine::Platform().screenWidth = savedWidth;
    engine::Platform().screenHeight = savedHeight;
    Render();
    const Pixel centre = At(150, 200);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 10);
    const Pixel corner = At(30, 30);
    EXPECT_GT(corner.r, 200);
    EXPECT_GT(corner.g, 200);
    EXPECT_LT(corner.b, 10);
    EXPECT_EQ(engine::OffscreenContext::Shared()->GetRenderer().ParticleDrawCalls(), 2);
}

TEST_F(RenderSceneTest, PngHoldsTheRenderedFrame)
{
    Render();
    const auto png = std::filesystem::path(YOLK_BINARY_DIR) / "render-test.png";
    ASSERT_TRUE(engine::RenderToPng(png, WIDTH, HEIGHT));
    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), read));
    stbi_image_free(read);
}

TEST_F(RenderSceneTest, BadSizesAndFoldersFailWithAMessage)
{
    EXPECT_FALSE(engine::RenderToPixels(0, 10, pixels));
    EXPECT_TRUE(log.ContainsPart("cannot be drawn"));
    EXPECT_FALSE(engine::RenderToPng("/nonexistent-folder/shot.png", 10, 10));
    EXPECT_TRUE(log.ContainsPart("Could not write the screenshot"));
}

}  // namespace
