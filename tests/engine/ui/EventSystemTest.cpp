/*
 * Drives the event system with simulated presses, moves and releases, and counts the clicks that
 * reach each button. A press picks the topmost target under the pointer and remembers its button;
 * the click comes at the release, if the pointer is then over the same button and the button can
 * still be used. The tests vary what decides that target: drawing order, groups, labels, enlarged
 * hit areas for small buttons and canvases placed in the world. Positions are screen pixels with y
 * growing upwards, worked out from the size of the screen.
 */
#include "UiTest.h"

#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Screen points on a 750 x 1334 screen, where a centre-anchored widget at (x, y) sits at pixel
// (375 + x, 667 + y).
constexpr Vec2 CENTRE{375, 667};
constexpr Vec2 LEFT{275, 667};     // inside the button at (-100, 0), 100 x 100
constexpr Vec2 RIGHT{475, 667};    // inside the button at (100, 0)
// 567 pixels below the centre, clear of the small widgets that the tests put around the middle.
constexpr Vec2 EMPTY{375, 100};

class EventSystemTest : public ui_test::UiTest {
protected:
    // Made before any test body runs, so it comes first in the scene, ahead of the canvases a test
    // adds.
    engine::GameObject* canvas = Canvas("Canvas");
};

// The click belongs to the release: neither the press nor a frame spent holding adds one, and
// later frames do not repeat it.
TEST_F(EventSystemTest, PressAndReleaseOnTheSameButtonClicksItOnce)
{
    int clicks = 0;
    CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    Press(CENTRE);
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 0);
    Release(CENTRE);
    EXPECT_EQ(clicks, 1);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither)
{
    int left = 0, right = 0;
    CountingButton("a", canvas, {-100, 0}, {100, 100}, left);
    CountingButton("b", canvas, {100, 0}, {100, 100}, right);
    Press(LEFT);
    MoveTo(RIGHT);
    Release(RIGHT);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // A press that began on no button must not click the one it is released over.
    Press(EMPTY);
    Release(RIGHT);
    EXPECT_EQ(right, 0);
}

TEST_F(EventSystemTest, LeavingAndComingBackBeforeTheReleaseStillClicks)
{
    int clicks = 0;
    CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    Press(CENTRE);
    // Leaving the button does not forget the press; only the place of the release counts.
    MoveTo(EMPTY);
    MoveTo(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(clicks, 1);
}

struct DisabledCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*disable)(engine::Button& button);
};

class EventSystemDisabled : public EventSystemTest, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(EventSystemDisabled, ButtonDoesNothing)
{
    int clicks = 0;
    // Stretched over the whole canvas, so the button stays at the centre. It gives the group case
    // a parent that can take a `CanvasGroup` without touching the canvas itself.
    engine::GameObject* holder = Node("holder", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Button* button = CountingButton("btn", holder, {0, 0}, {100, 100}, clicks);
    GetParam().disable(*button);
    Tap(CENTRE);
    EXPECT_EQ(clicks, 0);
    // The same conditions hold for a click made from code, which does not pass through the pointer
    // at all.
    button->Click();
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, EventSystemDisabled, ::testing::Values(
    DisabledCase{"NotInteractable", [](engine::Button& b) { b.interactable = false; }},
    DisabledCase{"ComponentDisabled", [](engine::Button& b) { b.SetEnabled(false); }},
    DisabledCase{"ObjectInactive", [](engine::Button& b) { b.gameObject->SetActive(false); }},
    DisabledCase{"GroupNotInteractable", [](engine::Button& b) {
        b.transform().Parent()->gameObject->AddComponent<engine::CanvasGroup>()->interactable = false;
    }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EventSystemTest, ButtonTurnedOffBetweenPressAndReleaseIsNotClicked)
{
    int clicks = 0;
    engine::Button* button = CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    Press(CENTRE);
    button->interactable = false;
    Release(CENTRE);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Press(CENTRE);
    world->Destroy(button->gameObject);
    // `Destroy` is followed by a frame so that the button is gone before the release. `button`
    // must not be used after this, and the event system has to have dropped its own pointer to it
    // too.
    Frame();
    Release(CENTRE);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->PressedButton(), nullptr);
}

TEST_F(EventSystemTest, TopMostTargetWins)
{
    int below = 0, above = 0;
    CountingButton("below", canvas, {0, 0}, {200, 200}, below);
    CountingButton("above", canvas, {0, 0}, {100, 100}, above);   // a later sibling draws over it
    Tap(CENTRE);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // 80 pixels from the centre is outside the upper button's half width of 50 but inside the
    // lower one's 100.
    Tap({375 + 80, 667});   // only the larger one is there
    EXPECT_EQ(below, 1);
}

// 44 points at two pixels a point: a 40-pixel button is hit 44 pixels either side of its centre.
class MinimumTargetTest : public EventSystemTest {
protected:
    MinimumTargetTest()
    {
        events->minimumTargetPoints = 44.0f;
        engine::Platform().pixelRatio = 2.0f;
    }
};

// The 88-pixel minimum gives a half size of 44, so 43 hits and 45 misses. The tap at (43, 43)
// shows that the area is a rectangle and not a circle. Only the hit rectangle grows; the screen
// rectangle used for drawing stays 40 wide.
TEST_F(MinimumTargetTest, ASmallButtonIsHitOverAFingerAboutItsCentreThoughItDrawsNoLarger)
{
    int clicks = 0;
    engine::Button* button = CountingButton("close", canvas, {0, 0}, {40, 40}, clicks);
    for (const Vec2 d : {Vec2{43, 0}, Vec2{-43, 0}, Vec2{0, 43}, Vec2{0, -43}, Vec2{43, 43}})
        Tap(CENTRE + d);
    EXPECT_EQ(clicks, 5);
    for (const Vec2 d : {Vec2{45, 0}, Vec2{0, -45}})
        Tap(CENTRE + d);
    EXPECT_EQ(clicks, 5);
    const auto* graphic = button->gameObject->GetComponent<engine::Graphic>();
    const engine::Rect hit = engine::EventSystem::HitRect(*graphic);
    EXPECT_FLOAT_EQ(hit.width, 88.0f);
    EXPECT_FLOAT_EQ(hit.height, 88.0f);
    EXPECT_EQ(hit.Center(), CENTRE);
    EXPECT_FLOAT_EQ(button->gameObject->GetComponent<engine::RectTransform>()->ScreenRect().width, 40.0f);
}

// Each direction is widened on its own. The 300 x 40 button becomes 300 x 88 for hits, so (149,
// 43) is inside and x 153 is past its half width of 150. The 100 x 100 button already exceeds 88
// both ways, so 52 above its centre misses.
TEST_F(MinimumTargetTest, OnlyTheNarrowDirectionGrowsAndLargeButtonsKeepTheirRectangle)
{
    int wide = 0, large = 0;
    CountingButton("wide", canvas, {0, 0}, {300, 40}, wide);
    Tap(CENTRE + Vec2{149, 43});
    Tap(CENTRE + Vec2{153, 0});   // beyond its own width, which is wide enough
    EXPECT_EQ(wide, 1);
    CountingButton("large", canvas, {0, 400}, {100, 100}, large);
    Tap(CENTRE + Vec2{0, 400 + 52});
    EXPECT_EQ(large, 0);
}

TEST_F(MinimumTargetTest, PicturesDoNotGrowAndWhatLiesAboveStillComesFirst)
{
    Picture("icon", canvas, {0, 300}, {20, 20});
    // 30 pixels above the icon's centre is outside its half height of 10, but would be inside a
    // half size of 44 if pictures grew as buttons do.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(CENTRE + Vec2{0, 300 + 30}));
    int clicks = 0;
    CountingButton("btn", canvas, {0, 0}, {40, 40}, clicks);
    Picture("badge", canvas, {40, 0}, {30, 30});   // drawn later, over part of the button's finger area
    // The badge covers x 25 to 55, so this point is in both the badge and the button's enlarged
    // area, and the badge takes the tap. The next tap, 35 above the centre, is clear of the badge.
    Tap(CENTRE + Vec2{35, 0});
    EXPECT_EQ(clicks, 0);
    Tap(CENTRE + Vec2{0, 35});
    EXPECT_EQ(clicks, 1);
}

TEST_F(MinimumTargetTest, WithoutAMinimumAButtonIsHitInsideItsRectangleOnly)
{
    events->minimumTargetPoints = 0.0f;
    int clicks = 0;
    CountingButton("close", canvas, {0, 0}, {40, 40}, clicks);
    // 25 pixels would be inside the enlarged area, but it is outside the button's own half width
    // of 20.
    Tap(CENTRE + Vec2{25, 0});
    EXPECT_EQ(clicks, 0);
    Tap(CENTRE + Vec2{19, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AChildGraphicClicksTheButtonAboveIt)
{
    int clicks = 0;
    engine::Button* button = CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    engine::GameObject* icon = Picture("icon", button->gameObject, {0, 0}, {50, 50});
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    // The icon is what the ray finds first; the click then goes up from it to the button on its
    // parent.
    EXPECT_EQ(engine::EventSystem::RaycastAll(CENTRE).front().gameObject, icon);
}

TEST_F(EventSystemTest, ImagesBlockButtonsBelowAndLabelsDoNot)
{
    int clicks = 0;
    CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    // The label fills the canvas and is drawn after the button, so it would cover it if text took
    // rays.
    engine::GameObject* label = Node("label", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->AddComponent<engine::Text>()->text = "Collect";
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    Picture("cover", canvas, {0, 0}, {300, 300});
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
}

// Depth plays no part in screen space: a z of -50 neither hides the button nor moves it away from
// the pointer.
TEST_F(EventSystemTest, DepthOnAScreenSpaceCanvasDoesNotHideAButton)
{
    int clicks = 0;
    engine::Button* button = CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    button->transform().SetLocalPosition({0, 0, -50});
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, LaterPanelsAndHigherSortingOrdersDrawOnTop)
{
    engine::GameObject* root = world->CreateObject("UIRoot");
    engine::GameObject* normal = Canvas("NormalPanel", 0, &root->transform);
    engine::GameObject* modal = Canvas("ModalPanel", 0, &root->transform);
    int normalClicks = 0, modalClicks = 0, canvasClicks = 0;
    CountingButton("btn", normal, {0, 0}, {100, 100}, normalClicks);
    CountingButton("btn", modal, {0, 0}, {100, 100}, modalClicks);
    // Covers x 50 to 150 from the centre, so the tap at the centre cannot land on it, and
    // `canvasClicks` stays 0 until the wide button is added.
    CountingButton("btn", canvas, {100, 0}, {100, 100}, canvasClicks);
    Tap(CENTRE);
    EXPECT_EQ(modalClicks, 1);
    EXPECT_EQ(normalClicks, 0);

    // The fixture's canvas came first in the scene; a higher sorting order lifts it over the panels.
    CountingButton("wide", canvas, {0, 0}, {400, 100}, canvasClicks);
    canvas->GetComponent<engine::Canvas>()->sortingOrder = 1;
    Tap(CENTRE);
    EXPECT_EQ(canvasClicks, 1);
    EXPECT_EQ(modalClicks, 1);
}

TEST_F(EventSystemTest, GroupThatLetsRaysThroughUncoversTheButtonBelow)
{
    int clicks = 0;
    CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    // As large as the screen, so it lies over both the button and the empty point.
    engine::GameObject* overlay = Picture("overlay", canvas, {0, 0}, {750, 1334});
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    Tap(CENTRE);
    EXPECT_EQ(clicks, 0);   // invisible but still blocking
    group->blocksRaycasts = false;
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    // With the overlay letting rays through, nothing else is at this point.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(EMPTY));
}

TEST_F(EventSystemTest, ButtonOnAWorldSpaceCanvasIsClickedThroughTheCamera)
{
    engine::GameObject* cameraObject = world->CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    // Half the view height: 10 units over 1334 pixels gives the 133.4 pixels a unit used below.
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    cameraObject->transform.SetPosition({0, 0, -10});

    engine::GameObject* machine = world->CreateObject("HenRoost");
    machine->transform.SetPosition({1, 2, 0});
    engine::GameObject* ui = Canvas("Canvas", 0, &machine->transform, engine::RenderMode::WorldSpace);
    ui->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    // At this scale the 100 x 50 button measures 1 x 0.5 units, and around the machine at (1, 2)
    // it covers x 0.5 to 1.5 and y 1.75 to 2.25.
    ui->transform.SetLocalScale({0.01f, 0.01f, 0.01f});
    int clicks = 0;
    CountingButton("btnUnlock", ui, {0, 0}, {100, 50}, clicks);

    const Vec2 onButton{375 + 1.2f * 133.4f, 667 + 2.1f * 133.4f};
    // x 1.7 is past the button's edge at 1.5 but still within the canvas, which reaches x 2.
    const Vec2 besideButton{375 + 1.7f * 133.4f, 667 + 2.0f * 133.4f};
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    Tap(besideButton);
    EXPECT_EQ(clicks, 1);

    // A screen-space image over the same spot takes the press.
    Picture("hud", canvas, {onButton.x - 375, onButton.y - 667}, {40, 40});
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

// A world-space canvas is placed on the screen by a camera, so without one even an image this
// large is not under the pointer.
TEST_F(EventSystemTest, WorldSpaceCanvasWithoutACameraIsNotHit)
{
    engine::GameObject* ui = Canvas("Canvas", 0, nullptr, engine::RenderMode::WorldSpace);
    ui->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 1000};
    Picture("img", ui, {0, 0}, {1000, 1000});
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(CENTRE));
}

TEST_F(EventSystemTest, PointerOverUiFollowsThePointer)
{
    engine::GameObject* panel = Picture("panel", canvas, {0, 0}, {100, 100});
    engine::GameObject* caption =
        Node("caption", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {100, 100});
    caption->AddComponent<engine::Text>()->text = "only a label";
    MoveTo(CENTRE);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
    MoveTo(EMPTY);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
    // The middle of the caption, 300 above the centre: text alone does not count as being over the
    // UI.
    MoveTo({375, 967});
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
    MoveTo(CENTRE);
    panel->SetActive(false);
    // No move or frame comes between the change and the question, so the answer must follow the
    // present state of the objects and not one kept from the last move.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
    canvas->SetActive(false);
    panel->SetActive(true);
    // The panel is active itself again, but its canvas is not, and that is enough to rule it out.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, PointerOverUiIsKnownBeforeTheEventSystemUpdates)
{
    // A component made before the event system reads the answer in its own Update, as the main window does.
    struct Reader : engine::Component {
        std::vector<bool> seen;
        void Update() override { seen.push_back(engine::EventSystem::IsPointerOverGameObject()); }
    };
    auto* reader = world->CreateObject("reader")->AddComponent<Reader>();
    Picture("panel", canvas, {0, 0}, {100, 100});
    Press(CENTRE);
    Release(EMPTY);
    // One entry for each update: the press and the release each run one frame, and each frame
    // already sees its own pointer position.
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, OnlyTheFirstEventSystemHandlesInput)
{
    // If both systems handled the tap, it could be counted twice; the fixture's system came first
    // and remains the current one.
    world->CreateObject("Second")->AddComponent<engine::EventSystem>();
    int clicks = 0;
    CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::EventSystem::Current(), events);
}

TEST_F(EventSystemTest, ButtonAtFindsTheButtonAPressWouldClick)
{
    int clicks = 0;
    engine::Button* button = CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    EXPECT_EQ(engine::EventSystem::ButtonAt(CENTRE), button);
    EXPECT_EQ(engine::EventSystem::ButtonAt(EMPTY), nullptr);
    // The pressed button is held from the press until the release and is null again afterwards.
    Press(CENTRE);
    EXPECT_EQ(events->PressedButton(), button);
    Release(CENTRE);
    EXPECT_EQ(events->PressedButton(), nullptr);
}

// Counts its calls. `button` must be set before `OnClickOnce` is bound and called, since that
// method removes itself through it while the click is still being sent out.
struct Listener {
    int calls = 0;
    engine::Button* button = nullptr;
    void OnClick() { ++calls; }
    void OnClickOnce()
    {
        ++calls;
        button->onClick.RemoveListener<&Listener::OnClickOnce>(this);
    }
};

TEST_F(EventSystemTest, BoundClickActionsAreRemovedByAFreshBinding)
{
    int clicks = 0;
    engine::Button* button = CountingButton("btn", canvas, {0, 0}, {100, 100}, clicks);
    // The button keeps the addresses of these two, so they have to outlive the clicks that reach
    // them.
    Listener a, b;
    b.button = button;
    button->onClick.AddListener<&Listener::OnClick>(&a);
    button->onClick.AddListener<&Listener::OnClickOnce>(&b);
    button->Click();
    // The second click no longer reaches `b`, which took itself off during the first; the other
    // two listeners are not disturbed by that.
    button->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
    // A listener is matched by both method and object: `OnClickOnce` was bound to `b`, so asking
    // for it on `a` finds nothing. The two left are the counting action and `OnClick` on `a`.
    button->onClick.RemoveListener<&Listener::OnClickOnce>(&a);   // not registered: nothing changes
    EXPECT_EQ(button->onClick.ListenerCount(), 2u);
    button->onClick.RemoveListener<&Listener::OnClick>(&a);
    // Takes away the counting action as well, which is why `clicks` stays at 2.
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
