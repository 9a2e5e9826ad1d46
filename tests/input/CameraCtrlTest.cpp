/*
 * Drives the camera controller with simulated pointer, touch and wheel input and checks where it
 * sends the camera. Drags, follows and centring requests change a target position, which is
 * clamped to a pan area; the per-frame update then glides the camera towards it. Zooming changes
 * the orthographic size, and the area is recomputed from that size once the zoom step is complete.
 * The fixture must place the camera before Init, because Init takes its position and size as the
 * defaults that later results are measured against. Tests therefore often check the target
 * straight after the input, and the camera itself after some frames.
 */
#include "support/GameTest.h"

#include "app/Send.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/io/Template.h"
#include "engine/scene/Camera.h"
#include "input/CameraCtrl.h"
#include "scene/CameraHooks.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using input::CameraCtrl;

// Undoes the turn of the pan frame about the vertical axis, so a drag to the right or upwards
// shows up on x or z alone. Height is unchanged.
engine::Vec3 ToPanFrame(engine::Vec3 v)
{
    return engine::Quat::AngleAxis(-CameraCtrl::PAN_FRAME_ANGLE, engine::Vec3::Up()).Rotate(v);
}

// A main camera alone (no factory), the controller started on it, and the pointer messages sent as the
// main window sends them, with the pointer where the input feed put it.
class CameraCtrlTest : public testing_support::GameTest {
protected:
    CameraCtrlTest()
    {
        engine::Platform().screenWidth = 750;
        // The drag scale depends on this height: at the default zoom, 1334 pixels are worth 20
        // world units.
        engine::Platform().screenHeight = 1334;
        engine::GameObject* go = world->CreateObject("Main Camera");
        go->tag = "MainCamera";
        go->transform.SetPosition({0.0f, 20.0f, -10.0f});
        go->transform.SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = 8.5f;
        // With tutorial step 0 the player has no control of the camera, so most input tests would
        // see no movement.
        tutorial::TutorialMgr::Instance().SetTutorialID(3);
        ctrl().Init();
    }

    static CameraCtrl& ctrl() { return CameraCtrl::Instance(); }

    // One frame as the game runs it: input, the world, then the controller from the main loop.
    void Frame(int frames = 1)
    {
        // The update comes after the world step, so it sees the positions and timers of the same
        // frame.
        for (int i = 0; i < frames; ++i) {
            engine::InputFeed::BeginFrame();
            world->Step(FRAME);
            ctrl().Update();
        }
    }
    void Press(engine::Vec2 p)
    {
        // The event is queued first and made current by BeginFrame, and the message goes last, so
        // its handler reads the new pointer position. No controller update runs here, so a press,
        // drag or release can change the target but leaves the camera in place.
        engine::InputFeed::MouseDown(0, p);
        engine::InputFeed::BeginFrame();
        app::Send::SendMsg(app::SendType::PointerDown);
    }
    void DragTo(engine::Vec2 p)
    {
        engine::InputFeed::MouseMove(p);
        engine::InputFeed::BeginFrame();
        app::Send::SendMsg(app::SendType::Drag);
    }
    void Release(engine::Vec2 p)
    {
        engine::InputFeed::MouseUp(0, p);
        engine::InputFeed::BeginFrame();
        app::Send::SendMsg(app::SendType::PointerUp);
    }
    // The whole distance is covered by a single drag message, so a case's pixel count is compared
    // with the drag threshold in one piece.
    void Swipe(engine::Vec2 from, engine::Vec2 to)
    {
        Press(from);
        DragTo(to);
        Release(to);
    }
    void OpenBigArea()
    {
        // Both values have to be widened: the upper z limit slopes from the area's fourth value at
        // the left edge to maxZ at the right edge. A completed zoom step recomputes them and ends
        // this wide area.
        ctrl().area = {-1000.0f, 1000.0f, -1000.0f, 1000.0f};
        ctrl().maxZ = 1000.0f;
    }
    void Pinch(float fromDistance, float toDistance, int frames)
    {
        const engine::Vec2 c{375.0f, 667.0f};
        engine::InputFeed::TouchDown(0, {c.x - fromDistance / 2, c.y});
        engine::InputFeed::TouchDown(1, {c.x + fromDistance / 2, c.y});
        // This frame lets the controller see both fingers at the starting distance before they
        // move.
        Frame();
        for (int i = 0; i < frames; ++i) {
            // The fingers reach their final distance in the first pass; the later passes hold them
            // there, which still counts as pinching.
            engine::InputFeed::TouchMove(0, {c.x - toDistance / 2, c.y});
            engine::InputFeed::TouchMove(1, {c.x + toDistance / 2, c.y});
            Frame();
        }
        engine::InputFeed::TouchUp(0, {c.x - toDistance / 2, c.y});
        engine::InputFeed::TouchUp(1, {c.x + toDistance / 2, c.y});
        Frame();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(CameraCtrlTest, InitTakesTheCameraAndInstallsItselfForTheFactoryView)
{
    EXPECT_EQ(ctrl().m_camera, camera);
    EXPECT_FLOAT_EQ(ctrl().defaultOrthsize, 8.5f);
    EXPECT_EQ(ctrl().defaultPos, (engine::Vec3{0.0f, 20.0f, -10.0f}));
    // The target starts on the camera, so nothing glides until some input moves it.
    EXPECT_EQ(ctrl().targetPos, ctrl().defaultPos);
    // The cast gives the address of the hooks base inside the controller, the one that the
    // installed reference has to match.
    EXPECT_EQ(&scene::SceneCamera(), static_cast<scene::CameraHooks*>(&ctrl()));
}

struct DragCase {
    const char* name;
    engine::Vec2 by;       // pixels
    float size;            // orthographic size during the drag
    engine::Vec3 panned;   // expected change of the target in the pan frame
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class CameraDrag : public CameraCtrlTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CameraDrag, MovesTheTargetAgainstTheDragInThePanFrame)
{
    const DragCase& c = GetParam();
    // Without the wide area, the clamp could shorten the 20-unit moves and hide the scale under
    // test.
    OpenBigArea();
    // Set after Init, so the default size stays 8.5 and the drag scales by size / 8.5.
    camera->orthographicSize = c.size;
    const engine::Vec3 before = ToPanFrame(ctrl().targetPos);
    const engine::Vec2 from{300.0f, 100.0f};
    Swipe(from, from + c.by);
    const engine::Vec3 moved = ToPanFrame(ctrl().targetPos) - before;
    EXPECT_NEAR(moved.x, c.panned.x, 1e-3f);
    EXPECT_NEAR(moved.y, c.panned.y, 1e-3f);
    EXPECT_NEAR(moved.z, c.panned.z, 1e-3f);
}

// The target moves by pixels * 20 / 1334 * size / 8.5, against the drag. So 667 pixels to the
// right give -10 on x, and 667 down at size 17 give 10 * 2 = 20 on z. Nine pixels lie below the
// threshold, while ten move the target by their full length, with nothing taken off.
INSTANTIATE_TEST_SUITE_P(Cases, CameraDrag, ::testing::Values(
    DragCase{"FullHeightUp", {0.0f, 1334.0f}, 8.5f, {0.0f, 0.0f, -20.0f}},
    DragCase{"HalfHeightRight", {667.0f, 0.0f}, 8.5f, {-10.0f, 0.0f, 0.0f}},
    DragCase{"NinePixelsStaysPut", {9.0f, 0.0f}, 8.5f, {0.0f, 0.0f, 0.0f}},
    DragCase{"TenPixelsMoves", {0.0f, 10.0f}, 8.5f, {0.0f, 0.0f, -10.0f * 20.0f / 1334.0f}},
    DragCase{"ZoomedOutTwiceAsFar", {0.0f, -667.0f}, 17.0f, {0.0f, 0.0f, 20.0f}}),
    [](const auto& test) { return std::string(test.param.name); });

bool IsFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr const char* REFUSED = "CameraCtrl: a camera target that is not a finite point was refused";

struct FarPointerCase {
    const char* name;
    engine::Vec2 to;   // where the pointer is dragged from (300, 100)
    bool refused;      // the drag gives no finite target: the old one stays
};

class CameraFarPointer : public CameraCtrlTest, public ::testing::WithParamInterface<FarPointerCase> {};

// The normal pan area is kept here, since a far but finite pointer is supposed to end up on its
// edge.
TEST_P(CameraFarPointer, LeavesTheTargetFiniteAndInsideTheArea)
{
    const FarPointerCase& c = GetParam();
    const engine::Vec3 before = ctrl().targetPos;
    Swipe({300.0f, 100.0f}, c.to);
    const engine::Vec3 after = ctrl().targetPos;
    ASSERT_TRUE(IsFinite(after)) << after.x << " " << after.y << " " << after.z;
    if (c.refused) {
        EXPECT_EQ(after, before);
        EXPECT_TRUE(log.ContainsPart(REFUSED));
    } else {
        EXPECT_NE(after, before);
        // Clamping a point that is already inside gives the same point back, so equality proves
        // that the target lies within the area.
        EXPECT_EQ(ctrl().ClampToArea(after), after) << "on the area's edge";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    // The glide reads the target on each frame, so a bad value there would reach the camera's own
    // position.
    Frame(30);
    EXPECT_TRUE(IsFinite(camera->transform().Position()));
}

// The last case is finite but close to the float limit of about 3.4e38. Multiplying 3e38 by 20
// first would overflow to infinity and be refused; dividing by 1334 first leaves about 4.5e36,
// which the clamp can bring to the edge.
INSTANTIATE_TEST_SUITE_P(Pointers, CameraFarPointer, ::testing::Values(
    FarPointerCase{"AtPlusInfinity", {INF, 100.0f}, true},
    FarPointerCase{"AtMinusInfinityDown", {300.0f, -INF}, true},
    FarPointerCase{"NotANumber", {NOT_A_NUMBER, 100.0f}, true},
    FarPointerCase{"AMillionPixelsLeft", {-1.0e6f, 100.0f}, false},
    FarPointerCase{"NearTheLargestFloat", {3.0e38f, 3.0e38f}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CameraCtrlTest, TheClampAnswersANonFinitePointWithTheCurrentTarget)
{
    // This differs from the default position, so the answer can be told apart from a fallback to
    // the default. The three points below put a bad value on a different axis each.
    ctrl().targetPos = {1.0f, 20.0f, -12.0f};
    for (const engine::Vec3 p : {engine::Vec3{NOT_A_NUMBER, 20.0f, 0.0f}, engine::Vec3{0.0f, INF, 0.0f},
                                 engine::Vec3{0.0f, 20.0f, -INF}}) {
        EXPECT_EQ(ctrl().ClampToArea(p), ctrl().targetPos);
    }
    EXPECT_TRUE(log.ContainsPart(REFUSED));
}

TEST_F(CameraCtrlTest, ACameraOfSizeZeroAtStartCannotBeDraggedToNaN)
{
    // The drag scales by size / default size, 0 / 0 here.
    camera->orthographicSize = 0.0f;
    ctrl().ClearMsg();
    // Init already ran in the fixture with size 8.5; it has to run again to take 0 as the default
    // size.
    ctrl().Init();
    const engine::Vec3 before = ctrl().targetPos;
    Swipe({300.0f, 100.0f}, {300.0f, 400.0f});
    EXPECT_EQ(ctrl().targetPos, before);
    Frame(10);
    EXPECT_TRUE(IsFinite(camera->transform().Position()));
}

TEST_F(CameraCtrlTest, AFollowedNodeThatIsNotAFinitePointLeavesTheCameraWhereItWas)
{
    engine::GameObject* egg = world->CreateObject("Egg");
    // The start point is the egg's own position, so there is no distance to wait for and the
    // follow begins within two frames.
    ctrl().FollowTarget(egg->transform, egg->transform.Position());
    Frame(2);
    ASSERT_TRUE(ctrl().IsFollow());
    egg->transform.SetPosition({2.0f, 0.5f, -3.0f});
    Frame(30);
    const engine::Vec3 followed = ctrl().targetPos;
    egg->transform.SetPosition({NOT_A_NUMBER, 0.5f, INF});
    Frame(30);
    // The last finite target is kept, so the camera stays with the egg's last usable position.
    EXPECT_EQ(ctrl().targetPos, followed);
    EXPECT_TRUE(IsFinite(camera->transform().Position()));
}

TEST_F(CameraCtrlTest, ADragWithoutAPressOrAfterTheReleaseMovesNothing)
{
    OpenBigArea();
    const engine::Vec3 start = ctrl().targetPos;
    DragTo({100.0f, 100.0f});
    // A second drag is needed: if drags were tracked without a press, the first would only set the
    // reference point and this one would move the target.
    DragTo({400.0f, 600.0f});
    EXPECT_EQ(ctrl().targetPos, start);
    Swipe({100.0f, 100.0f}, {100.0f, 300.0f});
    const engine::Vec3 afterSwipe = ctrl().targetPos;
    DragTo({600.0f, 900.0f});
    EXPECT_EQ(ctrl().targetPos, afterSwipe);
}

TEST_F(CameraCtrlTest, TheCameraGlidesToTheTargetAndArrives)
{
    OpenBigArea();
    Swipe({300.0f, 100.0f}, {300.0f, 400.0f});
    const engine::Vec3 goal = ctrl().targetPos;
    const engine::Vec3 start = camera->transform().Position();
    Frame();
    const float firstStep = engine::Distance(camera->transform().Position(), start);
    EXPECT_GT(firstStep, 0.0f);
    // The first step is longer than zero but shorter than the whole way, so the camera eases in
    // and does not jump.
    EXPECT_LT(firstStep, engine::Distance(goal, start));
    Frame(60);
    EXPECT_LT(engine::Distance(camera->transform().Position(), goal), 1e-3f);
}

struct AreaCase {
    int unlockIndex;
    float maxX;   // at the default zoom
};

class CameraArea : public CameraCtrlTest, public ::testing::WithParamInterface<AreaCase> {};

// Dragging left moves the target right. One swipe is worth 700 * 20 / 1334, about 10.5 units,
// which is short of the limits 16 and 23, so it is repeated until the clamp decides the result.
TEST_P(CameraArea, TheLargestReachableXFollowsTheOpenHalls)
{
    ctrl().RefreshArea(GetParam().unlockIndex);
    Swipe({700.0f, 667.0f}, {0.0f, 667.0f});   // far to the right, several area widths
    Swipe({700.0f, 667.0f}, {0.0f, 667.0f});
    Swipe({700.0f, 667.0f}, {0.0f, 667.0f});
    EXPECT_FLOAT_EQ(ctrl().targetPos.x, GetParam().maxX);
}

INSTANTIATE_TEST_SUITE_P(Halls, CameraArea, ::testing::Values(AreaCase{1, 0.0f}, AreaCase{2, 16.0f}, AreaCase{3, 23.0f}));

TEST_F(CameraCtrlTest, EachHallStageSetsItsFourLimitsAndOtherIndexesKeepThem)
{
    struct Stage {
        int unlockIndex;
        float defaultRight, zoomedOutRight, zoomedInRight, zoomedInTop;
    };
    // These values are read before any refresh and checked first, because the later stages
    // overwrite them. Index 0 must leave them as Init did, and index 4 must leave those of stage
    // 3.
    const Stage untouched{0, ctrl().defaultArea.y, ctrl().MaxArea.y, ctrl().MinArea.y, ctrl().MinArea.w};
    // The right limit usually widens as the camera zooms in: stage 1 allows -2 at the largest
    // size, 0 at the default and 5 at the smallest.
    for (const Stage& s : {untouched, Stage{1, 0.0f, -2.0f, 5.0f, 15.0f},
                           Stage{2, 16.0f, 16.0f, 20.0f, 5.0f}, Stage{3, 23.0f, 23.0f, 28.0f, 5.0f},
                           Stage{4, 23.0f, 23.0f, 28.0f, 5.0f}}) {
        ctrl().RefreshArea(s.unlockIndex);
        EXPECT_FLOAT_EQ(ctrl().defaultArea.y, s.defaultRight) << s.unlockIndex;
        EXPECT_FLOAT_EQ(ctrl().MaxArea.y, s.zoomedOutRight) << s.unlockIndex;
        EXPECT_FLOAT_EQ(ctrl().MinArea.y, s.zoomedInRight) << s.unlockIndex;
        EXPECT_FLOAT_EQ(ctrl().MinArea.w, s.zoomedInTop) << s.unlockIndex;
    }
}

TEST_F(CameraCtrlTest, TheUpperZLimitFallsFromTheLeftEdgeToTheRightEdge)
{
    ctrl().RefreshArea(3);   // area (-26, 23, -19, 5), maxZ -12 at the default zoom
    EXPECT_FLOAT_EQ(ctrl().ClampToArea({-26.0f, 0.0f, 50.0f}).z, 5.0f);
    EXPECT_FLOAT_EQ(ctrl().ClampToArea({23.0f, 0.0f, 50.0f}).z, -12.0f);
    // x = -1.5 is halfway between -26 and 23, so the limit is halfway between 5 and -12, which is
    // -3.5.
    EXPECT_NEAR(ctrl().ClampToArea({-1.5f, 0.0f, 50.0f}).z, -3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(ctrl().ClampToArea({-40.0f, 0.0f, -50.0f}).x, -26.0f);
    EXPECT_FLOAT_EQ(ctrl().ClampToArea({0.0f, 0.0f, -50.0f}).z, -19.0f);
}

TEST_F(CameraCtrlTest, TheAreaLerpsTowardsTheZoomLimits)
{
    ctrl().RefreshArea(3);
    camera->orthographicSize = 16.0f;
    ctrl().RefreshAreaByOrthSize();
    EXPECT_EQ(ctrl().area, ctrl().MaxArea);
    EXPECT_FLOAT_EQ(ctrl().maxZ, -10.0f);
    camera->orthographicSize = 4.0f;
    ctrl().RefreshAreaByOrthSize();
    EXPECT_EQ(ctrl().area, ctrl().MinArea);
    EXPECT_FLOAT_EQ(ctrl().maxZ, -5.0f);
    // Zooming out blends from the default area to MaxArea, and zooming in from the default to
    // MinArea. Size 12.25 is halfway to 16, so maxZ is halfway from -12 to -10, which is -11.
    camera->orthographicSize = (8.5f + 16.0f) / 2.0f;
    ctrl().RefreshAreaByOrthSize();
    EXPECT_FLOAT_EQ(ctrl().area.x, (-26.0f + -22.8f) / 2.0f);
    EXPECT_FLOAT_EQ(ctrl().area.z, (-19.0f + -12.0f) / 2.0f);
    EXPECT_FLOAT_EQ(ctrl().maxZ, -11.0f);
}

TEST_F(CameraCtrlTest, ZoomStepsStopAtTheLimitsAndPullTheTargetInside)
{
    ctrl().RefreshArea(3);
    ctrl().targetPos = {0.0f, 20.0f, -18.0f};   // inside at the default zoom, below the zoomed-out area
    // From 8.5 to 16 takes eight steps of one, the last cut short at the limit; the other four
    // must change nothing. Twenty frames let each step finish before the next.
    for (int i = 0; i < 12; ++i) {
        ctrl().ChangeOrthSize(true);
        Frame(20);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 16.0f);
    EXPECT_EQ(ctrl().area, ctrl().MaxArea);
    // The lower z limit rises from -19 to -12 on the way out, so the target at -18 is pulled up to
    // it.
    EXPECT_FLOAT_EQ(ctrl().targetPos.z, -12.0f);
    // Twelve steps lead from 16 down to 4, and the four extra ones test the lower limit.
    for (int i = 0; i < 16; ++i) {
        ctrl().ChangeOrthSize(false);
        Frame(20);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_EQ(ctrl().area, ctrl().MinArea);
}

TEST_F(CameraCtrlTest, TheAreaChangesOnlyWhenAZoomStepCompletes)
{
    ctrl().RefreshArea(3);
    const input::Area before = ctrl().area;
    ctrl().ChangeOrthSize(true);
    Frame(5);
    EXPECT_GT(camera->orthographicSize, 8.5f);
    // The size is already changing, but the limits stay those of the old size until the step ends.
    EXPECT_EQ(ctrl().area, before);
    Frame(15);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.5f);
    EXPECT_NE(ctrl().area, before);
}

TEST_F(CameraCtrlTest, PinchingTogetherZoomsOutAndApartZoomsInWithinTheLimits)
{
    Pinch(400.0f, 200.0f, 3);
    Frame(20);
    EXPECT_GT(camera->orthographicSize, 8.5f);
    Pinch(200.0f, 200.0f, 40);   // equal distance counts as apart
    Frame(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    // Starting from 4, the fingers close to 50 in one frame and are then held, and the zoom still
    // runs on to 16. Keeping them together is enough to continue.
    Pinch(100.0f, 50.0f, 60);
    Frame(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 16.0f);
}

struct WheelCase {
    const char* name;
    float startSize;
    std::vector<int> notchesPerFrame;   // turned in successive frames, then the glide runs out
    float endSize;
};

// GoogleTest finds this by argument lookup and shows the case's name in its output instead of the
// raw bytes of the struct.
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class CameraWheel : public CameraCtrlTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(CameraWheel, EachNotchMovesTheTargetSizeByOneStep)
{
    camera->orthographicSize = GetParam().startSize;
    for (const int notches : GetParam().notchesPerFrame) {
        engine::InputFeed::Wheel(notches);
        Frame();
    }
    // The glide takes a quarter of a second, about 15 frames, so it is over by now.
    Frame(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize, GetParam().endSize);
}

// Notches add to the size aimed for, not to the size reached so far: three in successive frames
// give 12 + 3 = 15 although the first glide is still running. The sum is then limited, so 15 + 3
// stops at 16 and 5 - 4 stops at 4.
INSTANTIATE_TEST_SUITE_P(Notches, CameraWheel, ::testing::Values(
    WheelCase{"OneOut", 12.0f, {1}, 13.0f},
    WheelCase{"OneIn", 12.0f, {-1}, 11.0f},
    WheelCase{"ThreeQuickOutsAddUp", 12.0f, {1, 1, 1}, 15.0f},
    WheelCase{"ThreeAtOnce", 12.0f, {3}, 15.0f},
    WheelCase{"OutThenInCancel", 12.0f, {1, -1}, 12.0f},
    WheelCase{"StopsAtTheLargestSize", 15.0f, {1, 1, 1}, 16.0f},
    WheelCase{"StopsAtTheSmallestSize", 5.0f, {-4}, 4.0f}),
    [](const ::testing::TestParamInfo<WheelCase>& param) { return std::string(param.param.name); });

TEST_F(CameraCtrlTest, TheWheelGlidesInAQuarterSecondThenRefreshesTheAreaAndPullsTheTargetIn)
{
    ctrl().RefreshArea(3);
    ctrl().targetPos = {0.0f, 20.0f, -18.0f};   // inside at the default zoom, below the zoomed-out area
    const input::Area before = ctrl().area;
    // Eight notches would give 16.5, so the glide aims for the limit of 16.
    engine::InputFeed::Wheel(8);
    Frame();
    Frame(13);   // 14 frames: not yet a quarter second
    EXPECT_LT(camera->orthographicSize, 16.0f);
    EXPECT_EQ(ctrl().area, before);
    Frame(3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 16.0f);
    EXPECT_EQ(ctrl().area, ctrl().MaxArea);
    EXPECT_FLOAT_EQ(ctrl().targetPos.z, -12.0f);
}

TEST_F(CameraCtrlTest, TheWheelDoesNothingWhileThePlayerHasNoControl)
{
    tutorial::TutorialMgr::Instance().SetTutorialID(0);
    engine::InputFeed::Wheel(2);
    Frame(30);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.5f);
}

TEST_F(CameraCtrlTest, WhileMoreThanTwoWindowsAreOpenTheCameraNeitherGlidesNorPinches)
{
    // The interface root and its panels are set up before the windows are opened.
    engine::Template::Instantiate(nlohmann::json::parse(R"({"name":"UIRoot","components":[{"type":"UIRootTwoD"}],"children":[
        {"name":"NormalPanel","components":[{"type":"Canvas","sortingOrder":0}]},
        {"name":"ModalPanel","components":[{"type":"Canvas","sortingOrder":1}]},
        {"name":"TipsPanel","components":[{"type":"Canvas","sortingOrder":2}]},
        {"name":"SystemPanel","components":[{"type":"Canvas","sortingOrder":3}]}]})"),
                                  nullptr);
    auto& windows = ui::WindowMgr::Instance();
    for (const char* name : {"MainWindow", "EggCollectionWindow", "NewProductWindow"})
        windows.OpenWindow(name);
    // Three is the smallest number that holds the camera; closing one window below brings it back
    // to two and releases the glide.
    ASSERT_EQ(windows.OpenList().size(), 3u);
    OpenBigArea();
    const engine::Vec3 start = camera->transform().Position();
    Swipe({300.0f, 100.0f}, {300.0f, 400.0f});
    Pinch(400.0f, 100.0f, 5);
    Frame(30);
    EXPECT_EQ(camera->transform().Position(), start);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.5f);
    windows.CloseWindow("NewProductWindow");
    Frame(60);
    EXPECT_LT(engine::Distance(camera->transform().Position(), ctrl().targetPos), 1e-3f);   // the target waited
}

TEST_F(CameraCtrlTest, DuringTheFirstTutorialStepThePlayerCannotMoveTheCamera)
{
    tutorial::TutorialMgr::Instance().SetTutorialID(0);
    OpenBigArea();
    const engine::Vec3 start = camera->transform().Position();
    Swipe({300.0f, 100.0f}, {300.0f, 400.0f});
    Pinch(400.0f, 100.0f, 5);
    Frame(30);
    EXPECT_FALSE(ctrl().CanCtrl());
    EXPECT_EQ(camera->transform().Position(), start);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.5f);
    // Completing the step is what hands control to the player; no further Init is needed.
    tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CameraFollw);
    EXPECT_TRUE(ctrl().CanCtrl());
}

TEST_F(CameraCtrlTest, AFollowStartsWhenTheEggReachesTheStartPointAndEndsWhereItWas)
{
    tutorial::TutorialMgr::Instance().SetTutorialID(0);
    engine::GameObject* egg = world->CreateObject("Egg");
    egg->transform.SetPosition({-5.0f, 0.5f, 0.0f});
    // The wait is worked out from the distance between egg and start point, 5 units at 2.5 units
    // per second. The egg stands still here, and the follow begins on time all the same.
    const engine::Vec3 startPos{-5.0f, 0.5f, -5.0f};   // 5 units: 2 s at the default item speed
    ctrl().FollowTarget(egg->transform, startPos);
    StepSeconds(1.9);
    EXPECT_FALSE(ctrl().IsFollow());
    EXPECT_EQ(camera->transform().Position(), ctrl().defaultPos);
    StepSeconds(0.2);
    ASSERT_TRUE(ctrl().IsFollow());
    EXPECT_FALSE(ctrl().CanCtrl());
    egg->transform.SetPosition({-5.0f, 0.5f, -7.0f});
    Frame();
    // The offset is measured from the start point, not from where the egg was when the follow
    // began: (0, 20, -10) - (-5, 0.5, -5) = (5, 19.5, -5). With the egg at (-5, 0.5, -7), the
    // target is x 0 and z -12, at the fixed follow height.
    const engine::Vec3 offset = ctrl().defaultPos - startPos;
    const engine::Vec3 expected{-5.0f + offset.x, CameraCtrl::FOLLOW_HEIGHT, -7.0f + offset.z};
    EXPECT_EQ(ctrl().targetPos, expected);
    Frame(60);
    EXPECT_LT(engine::Distance(camera->transform().Position(), expected), 1e-3f);

    ctrl().EndFollow();
    EXPECT_FALSE(ctrl().IsFollow());
    EXPECT_EQ(ctrl().Target(), nullptr);
    // Moving the egg after the end shows that the controller no longer reads it.
    egg->transform.SetPosition({-5.0f, 0.5f, -12.0f});
    Frame(30);
    EXPECT_EQ(ctrl().targetPos, expected);   // frozen where the follow ended while step 0 runs
    tutorial::TutorialMgr::Instance().NextTutorial(tutorial::TutorialType::CameraFollw);
    Frame(30);
    EXPECT_LT(engine::Distance(camera->transform().Position(), expected), 1e-3f);
}

TEST_F(CameraCtrlTest, EndFollowBeforeTheFollowStartsDoesNothing)
{
    engine::GameObject* egg = world->CreateObject("Egg");
    // 2.5 units at the default item speed make a wait of one second.
    ctrl().FollowTarget(egg->transform, {0.0f, 0.0f, 2.5f});
    // The follow is still waiting, so this call must neither drop the target nor cancel the start;
    // the follow begins on time below.
    ctrl().EndFollow();
    EXPECT_EQ(ctrl().Target(), &egg->transform);
    StepSeconds(1.1);
    EXPECT_TRUE(ctrl().IsFollow());
}

TEST_F(CameraCtrlTest, AFollowedNodeThatIsDestroyedEndsTheFollow)
{
    engine::GameObject* egg = world->CreateObject("Egg");
    ctrl().FollowTarget(egg->transform, egg->transform.Position());
    Frame(2);
    ASSERT_TRUE(ctrl().IsFollow());
    world->Destroy(egg);
    // The follow has to notice the loss by itself, as nobody calls EndFollow here.
    Frame(2);
    EXPECT_FALSE(ctrl().IsFollow());
}

}  // namespace

namespace {

// A machine just bought comes to the middle of the screen: the camera glides, at its own height, to where
// the point lies along its forward axis.
TEST_F(CameraCtrlTest, GlideToCentreBringsThePointToTheMiddleOfTheScreen)
{
    OpenBigArea();
    const engine::Vec3 point{4.0f, 1.5f, 3.0f};
    ctrl().GlideToCentre(point);
    Frame(60);
    // The camera keeps its height of 20 and looks down at 45 degrees, so it must stand as far back
    // as it is above the point: 20 - 1.5 = 18.5 units. The screen of 750 by 1334 has its middle at
    // (375, 667).
    const engine::Vec3 seen = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(seen.x, 375.0f, 0.5f);
    EXPECT_NEAR(seen.y, 667.0f, 0.5f);
    EXPECT_FLOAT_EQ(camera->transform().Position().y, 20.0f);
}

TEST_F(CameraCtrlTest, GlideToCentreStaysInsideThePanArea)
{
    ctrl().RefreshArea(1);
    // Far to the north-east: the camera goes as far that way as the area lets it, to its corner there.
    ctrl().GlideToCentre({60.0f, 0.0f, 40.0f});
    const engine::Vec3 target = ctrl().targetPos;
    EXPECT_FLOAT_EQ(target.x, ctrl().area.y);
    // The upper z limit depends on x, so it is obtained by clamping a far point at the right edge.
    EXPECT_FLOAT_EQ(target.z, ctrl().ClampToArea({ctrl().area.y, target.y, 1000.0f}).z);
    EXPECT_FLOAT_EQ(target.y, ctrl().defaultPos.y);
    Frame(60);
    EXPECT_LT(engine::Distance(camera->transform().Position(), target), 1e-3f);
}

// The first tutorial step's follow has the camera from the first egg on, before the follow itself starts too.
TEST_F(CameraCtrlTest, GlideToCentreLeavesTheTutorialsCameraAlone)
{
    OpenBigArea();
    const engine::Vec3 point{4.0f, 1.5f, 3.0f};
    // Three situations are refused in turn: tutorial step 0, a follow still waiting to start, and
    // a follow under way. The wide area ensures that the clamp is not what keeps the target in
    // place.
    tutorial::TutorialMgr::Instance().SetTutorialID(0);
    ctrl().GlideToCentre(point);
    EXPECT_EQ(ctrl().targetPos, ctrl().defaultPos);

    tutorial::TutorialMgr::Instance().SetTutorialID(3);
    engine::GameObject* egg = world->CreateObject("Egg");
    ctrl().FollowTarget(egg->transform, {0.0f, 0.0f, 2.5f});   // starts in one second
    ctrl().GlideToCentre(point);
    EXPECT_EQ(ctrl().targetPos, ctrl().defaultPos);
    StepSeconds(1.1);
    ASSERT_TRUE(ctrl().IsFollow());
    // One controller update puts the target on the followed egg, which gives the value the request
    // must not change.
    Frame();
    const engine::Vec3 following = ctrl().targetPos;
    ctrl().GlideToCentre(point);
    EXPECT_EQ(ctrl().targetPos, following);
}

}  // namespace
