/*
 * Feeds handmade SDL events to engine::FeedPointerEvent and checks what the game then reads from
 * Input. Events gather in InputFeed and show in Input after BeginFrame, so a test feeds, begins a
 * frame and only then reads. This state is shared by the whole process, so the fixture resets it
 * around each test. The last tests cover SignalOf, which turns window and application events into
 * signals for the frame loop and needs no input state.
 */
#include "engine/backend/SdlEvents.h"
#include "engine/backend/WheelNotchShare.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Input;
using engine::InputFeed;
using engine::PointerMapping;
using engine::Vec2;

namespace {

// A 375 x 667 window on a screen of twice the pixel density.
constexpr PointerMapping HIGH_DENSITY{375, 667, 750, 1334};

// The position is in window units, not pixels. `which` names the source: 0 here is an ordinary
// mouse, and SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL counts a turn away from the user as positive, and SDL_MOUSEWHEEL_FLIPPED says that the sign
// is reversed.
SDL_Event MouseWheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { InputFeed::Reset(); }
    ~SdlInputTest() override { InputFeed::Reset(); }
    // Also checks that the event was accepted as pointer input. This holds for events that are
    // accepted and then ignored, too.
    static void Feed(const SDL_Event& e, const PointerMapping& m = HIGH_DENSITY)
    {
        EXPECT_TRUE(engine::FeedPointerEvent(e, m));
    }
};

TEST_F(SdlInputTest, MouseLandsInDrawablePixelsFromTheBottomLeft)
{
    // The density doubles x from 100 to 200. The top edge, y = 0, becomes 1334 because the game
    // measures y from the bottom.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0));
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{200, 1334}));
    Feed(MouseMotion(375, 667));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), (Vec2{750, 0}));
    // 600 becomes 1200 pixels from the top, which is 1334 - 1200 = 134 from the bottom.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 600));
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), (Vec2{20, 134}));
}

// A modelButton of -1 means that no button of the model may react.
struct ButtonCase {
    Uint8 sdlButton;
    int modelButton;
};

class SdlButtons : public SdlInputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SdlButtons, MapToTheModelsNumbers)
{
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, GetParam().sdlButton, 1, 1));
    InputFeed::BeginFrame();
    // All three buttons are compared, so a press must reach its own button and no other. With -1
    // the comparison expects false for each of them.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(Input::GetMouseButtonDown(b), b == GetParam().modelButton) << "button " << b;
}

INSTANTIATE_TEST_SUITE_P(All, SdlButtons,
                         ::testing::Values(ButtonCase{SDL_BUTTON_LEFT, 0}, ButtonCase{SDL_BUTTON_RIGHT, 1},
                                           ButtonCase{SDL_BUTTON_MIDDLE, 2}, ButtonCase{SDL_BUTTON_X1, -1}));

TEST_F(SdlInputTest, FingersAreTouchesInPixels)
{
    // x is 0.5 * 750 = 375. y is 0.25 * 1334 = 333.5 from the top, so 1000.5 from the bottom.
    Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
    InputFeed::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{375, 1000.5f}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{0, 0}));
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));   // the first finger is the pointer
    Feed(Finger(SDL_FINGERMOTION, 8, 0.1f, 1.0f));
    // The lifted finger keeps its place in the list for this frame, so its Ended phase can be read
    // at index 0 and the other finger is still at 1.
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, EventsSdlMakesUpFromTheOtherDeviceAreDropped)
{
    // SDL can report one touch both as a finger and as a mouse, and one click the other way round
    // too. If the copies were not dropped, a single tap would count twice.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Feed(MouseMotion(20, 20, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), (Vec2{0, 0}));
}

TEST_F(SdlInputTest, OtherEventsAreNotPointerInput)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // False tells the caller that the event was not pointer input.
    EXPECT_FALSE(engine::FeedPointerEvent(e, HIGH_DENSITY));
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(engine::FeedPointerEvent(e, HIGH_DENSITY));
}

TEST(FingerIdTest, DifferentFingersAndDevicesGetDifferentIds)
{
    EXPECT_NE(engine::FingerIdOf(1, 0), engine::FingerIdOf(1, 1));
    EXPECT_NE(engine::FingerIdOf(1, 0), engine::FingerIdOf(2, 0));
    EXPECT_EQ(engine::FingerIdOf(3, 5), engine::FingerIdOf(3, 5));
    // Negative SDL ids must still give an id that is not negative.
    EXPECT_GE(engine::FingerIdOf(-1, -1), 0);
}

}  // namespace

namespace {

TEST_F(SdlInputTest, WheelTowardsThePlayerCountsPositive)
{
    // Both events fall in one frame and are added with their signs turned: 2 - 1 = 1.
    Feed(MouseWheel(-2));
    Feed(MouseWheel(1));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), 1);
    // A flipped event is already reversed, so 3 stays 3.
    Feed(MouseWheel(3, SDL_MOUSEWHEEL_FLIPPED));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), 3);
    // Comes from a touch and is dropped. The 0 also shows that the notches of the last frame are
    // not carried over.
    Feed(MouseWheel(-4, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), 0);
}

TEST_F(SdlInputTest, AnEventOfAnyCountIsCappedBeforeItsSignIsTurned)
{
    constexpr int cap = engine::WheelNotchShare::MAX_NOTCHES_PER_EVENT;
    // The smallest Sint32 has no positive counterpart, so turning its sign first would overflow.
    // Capped first, it becomes -cap and then cap.
    Feed(MouseWheel(std::numeric_limits<Sint32>::min()));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), cap);
    // Flipped, the capped value keeps its sign and stays at -cap.
    Feed(MouseWheel(std::numeric_limits<Sint32>::min(), SDL_MOUSEWHEEL_FLIPPED));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), -cap);
    Feed(MouseWheel(std::numeric_limits<Sint32>::max()));
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), -cap);
}

// windowEvent matters only when the type is SDL_WINDOWEVENT, and the other rows leave it at 0.
struct SignalCase {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;
    engine::WindowSignal signal;
};

// Lets GoogleTest show the case by its name in messages.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SdlSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SdlSignals, TellTheFrameLoopWhatHappened)
{
    SDL_Event e{};
    e.type = GetParam().type;
    e.window.event = GetParam().windowEvent;
    EXPECT_EQ(engine::SignalOf(e), GetParam().signal);
}

// Going to the background gives the same signal as losing the focus, and coming back the same as
// gaining it, so the frame loop has one pair to handle. Events without a meaning for the loop,
// such as a moved window, must give None.
INSTANTIATE_TEST_SUITE_P(Events, SdlSignals, ::testing::Values(
    SignalCase{"WindowClosed", SDL_QUIT, 0, engine::WindowSignal::Quit},
    SignalCase{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, engine::WindowSignal::FocusLost},
    SignalCase{"FocusGained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, engine::WindowSignal::FocusGained},
    SignalCase{"SentToBackground", SDL_APP_WILLENTERBACKGROUND, 0, engine::WindowSignal::FocusLost},
    SignalCase{"BackInFront", SDL_APP_DIDENTERFOREGROUND, 0, engine::WindowSignal::FocusGained},
    SignalCase{"Resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, engine::WindowSignal::Resized},
    SignalCase{"Moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, engine::WindowSignal::None},
    SignalCase{"KeyPress", SDL_KEYDOWN, 0, engine::WindowSignal::None}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

}  // namespace
