/*
 * Checks where UI nodes end up on the screen, with expected rectangles worked out by hand in
 * pixels, y growing upward from the lower left corner. Each layout test sets the screen, builds a
 * canvas and nodes through the fixture's helpers, then reads ScreenRect, so a result depends on
 * the whole parent chain and on the current Platform values. The parameterized suites vary
 * anchors, screen sizes and safe areas; the single tests cover nesting, transforms, world space
 * canvases, draw order and group alphas. The pure scaling arithmetic is tested apart from any
 * scene, by passing sizes and insets straight to LayoutCanvas.
 */
#include "UiTest.h"

#include "engine/scene/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// Compares field by field with EXPECT rather than ASSERT, so one failure reports each wrong edge
// or size at once. The default tolerance suits whole pixel results; callers whose expected values
// come from divisions pass a wider one.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// The expected rectangle follows from the other fields. The size is the anchor span times the
// parent's size plus `size`; the pivot point is the anchor point plus `position`; the lower left
// corner is that point minus pivot times size. TopCentre: x = 375 - 0.5 * 300 = 225 and y = 1334 -
// 60 - 0.5 * 80 = 1234.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect pixels;   // on a 750 x 1334 screen, where one UI unit is one pixel
};

class LayoutAnchors : public ui_test::UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(LayoutAnchors, PlaceTheRectangleInItsParent)
{
    const AnchorCase& c = GetParam();
    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* node = Node("node", canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(node->GetComponent<engine::RectTransform>()->ScreenRect(), c.pixels);
}

// With spread anchors `size` is added to the stretched size, so StretchWithMargins gets 750 - 20 =
// 730 wide and starts at 375 - 365 = 10. RightEdgePivot hangs from its right edge: 750 - 5 - 200 =
// 545. The lambda turns `name` into the test's name, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutAnchors, ::testing::Values(
    AnchorCase{"TopCentre", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -60}, {300, 80}, {225, 1234, 300, 80}},
    AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {325, 617, 100, 100}},
    AnchorCase{"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 730, 1314}},
    AnchorCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    AnchorCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 1234, 750, 100}},
    AnchorCase{"RightEdgePivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {200, 100}, {545, 617, 200, 100}},
    AnchorCase{"StretchedPivotOffCentre", {0, 0}, {1, 0}, {0, 0}, {0, 30}, {0, 60}, {0, 30, 750, 60}}),
    [](const auto& param) { return std::string(param.param.name); });

class LayoutTest : public ui_test::UiTest {};

// The 400 x 400 box is centred, so its lower left corner is (375 - 200, 667 - 200) = (175, 467).
// The corner node anchors to that point, not to the screen's corner.
TEST_F(LayoutTest, ChildrenLayOutInTheirParentsRectangle)
{
    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* box = Node("box", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    engine::GameObject* corner = Node("corner", box, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    engine::GameObject* fill = world->CreateObject("fill", &box->transform);   // no RectTransform: fills
    fill->AddComponent<engine::Image>();
    ExpectRect(corner->GetComponent<engine::RectTransform>()->ScreenRect(), {175, 467, 100, 100});
    const auto frame = engine::UiFrameOf(fill->transform);
    // Must stop the test here: the lines below dereference the optional.
    ASSERT_TRUE(frame.has_value());
    // Corner 0 is the lower left and corner 2 the upper right, so the left edge at 175 and the top
    // at 467 + 400 = 867 show that the node covers the box.
    const auto corners = frame->Corners();
    EXPECT_NEAR(corners[0].x, 175, 1e-3f);
    EXPECT_NEAR(corners[2].y, 867, 1e-3f);
}

TEST_F(LayoutTest, TransformPositionScaleAndRotationApplyAboutThePivot)
{
    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* box = Node("box", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* rt = box->GetComponent<engine::RectTransform>();
    // The local position is added to the anchored placement: the pivot moves from (375, 667) to
    // (385, 647), and the lower left corner from (325, 617) to (335, 597).
    box->transform.SetLocalPosition({10, -20, 0});
    ExpectRect(rt->ScreenRect(), {335, 597, 100, 100});
    // The pivot stays at (385, 647) while the box doubles around it, so the corner moves out to
    // (385 - 100, 647 - 100).
    box->transform.SetLocalScale({2, 2, 1});
    ExpectRect(rt->ScreenRect(), {285, 547, 200, 200});
    // The child's centre lies 20 * 2 = 40 right of the box's pivot, at (425, 647); half of its
    // doubled size, 10, is then taken off to give (415, 637).
    engine::GameObject* child = Node("child", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {10, 10});
    // The parent's scale doubles the child's offset and size.
    ExpectRect(child->GetComponent<engine::RectTransform>()->ScreenRect(), {415, 637, 20, 20});

    // The scale goes back to 1 before the turn so that the child's offset is 20 again. Turned by
    // 90 degrees it becomes (0, 20), the centre lands on (385, 667) and the corner on (380, 662).
    box->transform.SetLocalScale({1, 1, 1});
    box->transform.SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter about the pivot: the child's offset now points up.
    ExpectRect(child->GetComponent<engine::RectTransform>()->ScreenRect(), {380, 662, 10, 10});
}

// Expected results in pixels for one screen. The UI sizes stay the same in each case, so the
// rectangles change only through the scale and the screen's edges.
struct ScreenCase {
    int width, height;
    float scale;
    Rect topBadge;   // 300 x 80 at 60 below the top centre
    Rect bottomBar;  // full width, 100 high, on the bottom edge
};

class LayoutScreens : public ui_test::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutScreens, ScaleFromTheReferenceWidthAndFillTheScreen)
{
    const ScreenCase& c = GetParam();
    SetScreen(c.width, c.height);
    // The factor is asked for before any canvas exists: it comes from the screen and not from a
    // canvas.
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFactor(), c.scale);
    engine::GameObject* canvas = Canvas("Canvas");
    auto* badge = Node("badge", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -60}, {300, 80});
    auto* bar = Node("bar", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
    auto* full = Node("full", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(badge->GetComponent<engine::RectTransform>()->ScreenRect(), c.topBadge);
    ExpectRect(bar->GetComponent<engine::RectTransform>()->ScreenRect(), c.bottomBar);
    ExpectRect(full->GetComponent<engine::RectTransform>()->ScreenRect(),
               {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
}

// The scale here is width / 750. At 1080 wide it is 1.44, so the badge is 432 x 115.2 and its
// lower edge is at 1920 - 60 * 1.44 - 57.6 = 1776. The 750 x 1624 case keeps scale 1: extra height
// moves the badge up to 1524 but enlarges nothing.
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutScreens, ::testing::Values(
    ScreenCase{750, 1334, 1.0f, {225, 1234, 300, 80}, {0, 0, 750, 100}},
    ScreenCase{1080, 1920, 1.44f, {324, 1776, 432, 115.2f}, {0, 0, 1080, 144}},
    ScreenCase{375, 812, 0.5f, {112.5f, 762, 150, 40}, {0, 0, 375, 50}},
    ScreenCase{750, 1624, 1.0f, {225, 1524, 300, 80}, {0, 0, 750, 100}}));

// Of the insets, the first is the top and the third the bottom, in pixels; the column is in UI
// units, so each pixel length is divided by the scale. NotchedPhone: 844 - 47 - 34 = 763 usable
// pixels at scale 0.52, starting 34 / 0.52 above the bottom.
struct ScalerCase {
    const char* name;
    int width, height;
    engine::Insets safeArea;
    float scale;
    Rect column;   // in UI units from the screen's lower left
};

class CanvasScaler : public ::testing::TestWithParam<ScalerCase> {};

// Tablet shows the height rule: 1024 / 768 is below 1160 / 750, so the scale is 1024 / 1160. The
// screen is then 768 * 1160 / 1024 = 870 units wide, and the 120 units beyond the 750 wide column
// are split into 60 on each side. InsetsLeavingNothingAreIgnored has 1400 pixels of insets on a
// 1334 pixel screen, so the whole screen is used.
TEST_P(CanvasScaler, ScalesToTheSafeWidthUnlessThatLeavesTooLittleHeight)
{
    const ScalerCase& c = GetParam();
    const engine::CanvasLayout layout = engine::LayoutCanvas(c.width, c.height, c.safeArea);
    EXPECT_NEAR(layout.scale, c.scale, 1e-4f);
    EXPECT_NEAR(layout.screen.x, static_cast<float>(c.width) / c.scale, 0.05f);
    EXPECT_NEAR(layout.screen.y, static_cast<float>(c.height) / c.scale, 0.05f);
    // The wide tolerance is needed because expected values are rounded: 640 / 0.48 is written as
    // 1333.33, which is about 0.003 off and would fail the default.
    ExpectRect(layout.column, c.column, 0.05f);
}

// Width scale w / 750 while (h - insets) / w >= 1160 / 750; else (h - insets) / 1160, in a centred column.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaler, ::testing::Values(
    ScalerCase{"Reference", 750, 1334, {}, 1.0f, {0, 0, 750, 1334}},
    ScalerCase{"SmallPhone", 360, 640, {}, 0.48f, {0, 0, 750, 1333.33f}},
    ScalerCase{"NotchedPhone", 390, 844, {47, 0, 34, 0}, 0.52f, {0, 34 / 0.52f, 750, 763 / 0.52f}},
    // 1024 - 1160 * 768 / 750 < 0: too short for the width scale by a little.
    ScalerCase{"Tablet", 768, 1024, {}, 1024 / 1160.0f, {(768 / (1024 / 1160.0f) - 750) / 2, 0, 750, 1160}},
    ScalerCase{"Landscape", 1280, 720, {}, 720 / 1160.0f, {(1280 / (720 / 1160.0f) - 750) / 2, 0, 750, 1160}},
    ScalerCase{"TurnedNotchedPhone", 844, 390, {0, 47, 21, 47}, 369 / 1160.0f,
               {47 / (369 / 1160.0f) + ((844 - 94) / (369 / 1160.0f) - 750) / 2, 21 / (369 / 1160.0f), 750, 1160}},
    ScalerCase{"InsetsLeavingNothingAreIgnored", 750, 1334, {700, 0, 700, 0}, 1.0f, {0, 0, 750, 1334}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LayoutTest, AWindowAnchoredToTheSafeAreaLaysOutInTheColumnAndOthersOnTheWholeScreen)
{
    engine::Platform().screenWidth = 1280;
    engine::Platform().screenHeight = 720;
    engine::Platform().safeArea = {0, 0, 20, 0};
    const float scale = 700 / 1160.0f;
    const float columnLeft = (1280 - 750 * scale) / 2;
    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* window = Node("window", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->anchorToSafeArea = true;
    engine::GameObject* bar = Node("bar", window, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {380, 86});
    // Same anchors as the window but without the flag, so it covers the full 1280 x 720, inset and
    // side strips included.
    engine::GameObject* mask = Node("mask", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Below the column the flag means nothing: the node anchors to its own parent.
    engine::GameObject* nested = Node("nested", window, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    nested->GetComponent<engine::RectTransform>()->anchorToSafeArea = true;
    ExpectRect(window->GetComponent<engine::RectTransform>()->ScreenRect(), {columnLeft, 20, 750 * scale, 700}, 0.05f);
    // The bar hangs from the column's top centre. The column is centred on the screen and there is
    // no top inset, so that point is (640, 720), and the bar reaches 190 scaled units to either
    // side.
    ExpectRect(bar->GetComponent<engine::RectTransform>()->ScreenRect(),
               {640 - 190 * scale, 720 - 86 * scale, 380 * scale, 86 * scale}, 0.05f);
    ExpectRect(mask->GetComponent<engine::RectTransform>()->ScreenRect(), {0, 0, 1280, 720}, 0.05f);
    ExpectRect(nested->GetComponent<engine::RectTransform>()->ScreenRect(), {columnLeft, 20, 750 * scale, 700}, 0.05f);
}

// The canvas rectangle of 200 x 100 at a scale of 0.01 is 2 x 1 world units around (1, 2). The
// button of 100 x 50 in its centre is 1 x 0.5 units, hence the corners (0.5, 1.75) and (1.5,
// 2.25).
TEST_F(LayoutTest, WorldSpaceCanvasIsPlacedByItsTransformAndSeenThroughTheCamera)
{
    engine::GameObject* cameraObject = world->CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;   // 1334 px for 10 units: 133.4 px per unit
    cameraObject->transform.SetPosition({0, 0, -10});

    engine::GameObject* canvas = Canvas("Canvas", 0, nullptr, engine::RenderMode::WorldSpace);
    auto* canvasRect = canvas->AddComponent<engine::RectTransform>();
    canvasRect->sizeDelta = {200, 100};
    canvas->transform.SetPosition({1, 2, 0});
    canvas->transform.SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::GameObject* button = Node("btn", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});

    const auto corners = button->GetComponent<engine::RectTransform>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 1.75f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 1.5f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 2.25f, 1e-5f);
    // The camera looks at the world's origin, which falls on the screen's centre (375, 667). World
    // distances from there are multiplied by 133.4, so the reference UI scale plays no part.
    ExpectRect(button->GetComponent<engine::RectTransform>()->ScreenRect(),
               {375 + 0.5f * 133.4f, 667 + 1.75f * 133.4f, 133.4f, 0.5f * 133.4f}, 1e-2f);
}

// Without a canvas above it a RectTransform has nothing to be measured against. Frame reports that
// as an empty optional, so it has to be checked before use, while ScreenRect falls back to a
// default Rect and RootCanvas to null.
TEST_F(LayoutTest, NodesOutsideAnyCanvasHaveNoFrame)
{
    engine::GameObject* loose = world->CreateObject("loose");
    auto* rt = loose->AddComponent<engine::RectTransform>();
    EXPECT_FALSE(rt->Frame().has_value());
    EXPECT_EQ(rt->ScreenRect(), Rect{});
    EXPECT_EQ(rt->RootCanvas(), nullptr);
}

TEST_F(LayoutTest, DrawOrderPutsWorldSpaceFirstThenSortingOrderThenSceneOrder)
{
    // A plain object without a Canvas, so the panels under it still count as root canvases.
    engine::GameObject* root = world->CreateObject("UIRoot");
    engine::GameObject* normal = Canvas("NormalPanel", 0, &root->transform);
    engine::GameObject* modal = Canvas("ModalPanel", 0, &root->transform);
    engine::GameObject* tips = Canvas("TipsPanel", 0, &root->transform);
    engine::GameObject* system = Canvas("SystemPanel", 0, &root->transform);
    engine::GameObject* high = Canvas("High", 5);
    // Its sorting order of 100 is the highest here, yet it is drawn first: the render mode is
    // compared before the order.
    engine::GameObject* inWorld = Canvas("World", 100, nullptr, engine::RenderMode::WorldSpace);
    Canvas("Nested", 50, &normal->transform);   // part of the normal panel's tree
    engine::GameObject* hidden = Canvas("Hidden", 1);
    hidden->SetActive(false);

    std::vector<std::string> names;
    for (const engine::Canvas* c : engine::Canvas::DrawOrder())
        names.push_back(c->gameObject->name);
    // The four panels share order 0 and keep their scene order. Nested is left out in spite of its
    // order of 50, because only root canvases are listed, and Hidden because it is inactive.
    EXPECT_EQ(names, (std::vector<std::string>{"World", "NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel",
                                               "High"}));
    (void)modal, (void)tips, (void)system, (void)high, (void)inWorld;
}

// A group applies to the graphic on its own object as well as to those below. The panel and its
// icon therefore both get 0.5 * 0.5 = 0.25, and the icon also takes over the panel group's
// blocksRaycasts = false.
TEST_F(LayoutTest, GraphicsCarryTheProductOfTheirGroupsAlphas)
{
    engine::GameObject* canvas = Canvas("Canvas");
    engine::GameObject* window = Node("window", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::GameObject* panel = Picture("panel", window, {0, 0}, {10, 10});
    auto* inner = panel->AddComponent<engine::CanvasGroup>();
    inner->alpha = 0.5f;
    inner->blocksRaycasts = false;
    Picture("icon", panel, {0, 0}, {5, 5});
    Picture("off", window, {0, 0}, {5, 5})->SetActive(false);

    std::vector<engine::UiGraphic> graphics;
    canvas->GetComponent<engine::Canvas>()->CollectGraphics(graphics);
    // Two entries, the panel before its child: the window has no graphic of its own and the
    // inactive picture is skipped. The ASSERT guards the indexing below.
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0].graphic->gameObject, panel);
    EXPECT_FLOAT_EQ(graphics[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(graphics[1].alpha, 0.25f);
    EXPECT_FALSE(graphics[1].blocksRaycasts);
}

}  // namespace
