/*
 * Sends mouse, finger, wheel and cancel events into InputFeed, closes a frame with BeginFrame and
 * checks what Input then reports. Most cases are tables: a Sequence holds frames, and each frame
 * lists the events that arrive before it and the button and touch letters expected after it. The
 * same tables run a second time through a listener and Push, to show that recorded events rebuild
 * the same frames. The input state is static and shared by all tests, so the fixture resets it
 * before and after each one.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::InputFeed;
using engine::TouchPhase;
using engine::Vec2;

namespace {

enum class Op { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, Cancel };

// The fields after op may be left out. Send ignores id for a mouse move, and both id and at for a
// cancel.
struct Event {
    Op op;
    int id = 0;   // button or finger
    Vec2 at;
};

// What the game reads in one frame: button 0 as "D" (down this frame), "H" (held), "U" (up this frame),
// and one letter per touch for its phase: B(egan), M(oved), S(tationary), E(nded), C(anceled).
struct Frame {
    std::vector<Event> events;   // arriving before this frame
    std::string button;
    std::string touches;
};

struct Sequence {
    const char* name;
    std::vector<Frame> frames;
    // Copied into Input::simulateMouseWithTouches before the events are sent. A table entry that
    // leaves it out gets finger one acting as button 0.
    bool mouseFromTouch = true;
};

// GoogleTest finds this by argument type and prints the name in a failure instead of the bytes of
// the struct.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

void Send(const Event& e)
{
    switch (e.op) {
    case Op::MouseDown: InputFeed::MouseDown(e.id, e.at); break;
    case Op::MouseMove: InputFeed::MouseMove(e.at); break;
    case Op::MouseUp: InputFeed::MouseUp(e.id, e.at); break;
    case Op::TouchDown: InputFeed::TouchDown(e.id, e.at); break;
    case Op::TouchMove: InputFeed::TouchMove(e.id, e.at); break;
    case Op::TouchUp: InputFeed::TouchUp(e.id, e.at); break;
    case Op::Cancel: InputFeed::CancelAll(); break;
    }
}

// The letters are added in the fixed order D, H, U, so a press seen this frame reads DH, because
// the button also counts as held, and a release reads U alone.
std::string ButtonSeen()
{
    std::string s;
    if (Input::GetMouseButtonDown(0))
        s += 'D';
    if (Input::GetMouseButton(0))
        s += 'H';
    if (Input::GetMouseButtonUp(0))
        s += 'U';
    return s;
}

std::string TouchesSeen()
{
    std::string s;
    for (const auto& t : Input::Touches())
        s += "BMSEC"[static_cast<int>(t.phase)];
    return s;
}

class InputTest : public ::testing::Test {
protected:
    InputTest() { InputFeed::Reset(); }
    ~InputTest() override
    {
        InputFeed::Reset();
        // A sequence may have switched this off, and as a static it would stay off for later
        // tests.
        Input::simulateMouseWithTouches = true;
    }
    // Sends the events and closes the frame in one call. Inside the fixture and its tests this
    // function hides the struct of the same name, so the plain name there means the call.
    static void Frame(std::initializer_list<Event> events)
    {
        for (const Event& e : events)
            Send(e);
        InputFeed::BeginFrame();
    }
};

class InputSequence : public InputTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(InputSequence, GivesTheFrameModel)
{
    Input::simulateMouseWithTouches = GetParam().mouseFromTouch;
    int index = 0;
    for (const auto& frame : GetParam().frames) {
        for (const Event& e : frame.events)
            Send(e);
        // Events sent before this call show up in the state read after it, so the checks must
        // follow it and not the sends.
        InputFeed::BeginFrame();
        EXPECT_EQ(ButtonSeen(), frame.button) << "button 0 in frame " << index;
        EXPECT_EQ(TouchesSeen(), frame.touches) << "touches in frame " << index;
        EXPECT_EQ(Input::TouchCount(), static_cast<int>(frame.touches.size())) << "frame " << index;
        ++index;
    }
}

// A recorder hears each event as it arrives; pushed back between the same frames, the events give the very
// same frames (a replay's input).
TEST_P(InputSequence, HeardAndPushedBackGivesTheSameFrames)
{
    Input::simulateMouseWithTouches = GetParam().mouseFromTouch;
    std::vector<std::vector<engine::InputEvent>> heard;
    std::vector<std::string> seen;
    size_t sent = 0;
    // The listener appends to the newest entry of heard, so the entry for a frame has to be added
    // before its events are sent. With heard still empty, back() would be undefined.
    InputFeed::SetListener([&](const engine::InputEvent& e) { heard.back().push_back(e); });
    for (const auto& frame : GetParam().frames) {
        heard.emplace_back();
        for (const Event& e : frame.events)
            Send(e);
        sent += frame.events.size();
        InputFeed::BeginFrame();
        seen.push_back(ButtonSeen() + "|" + TouchesSeen());
    }
    // The listener holds references to locals of this test, so it is removed before they go, and
    // before the replay walks the vector that it appends to.
    InputFeed::SetListener({});
    size_t pushed = 0;
    // The replay must start from the same empty state as the first run, or a button or finger
    // still held at the end of the sequence would change its first frame.
    InputFeed::Reset();
    for (size_t i = 0; i < heard.size(); ++i) {
        for (const engine::InputEvent& e : heard[i])
            InputFeed::Push(e);
        pushed += heard[i].size();
        InputFeed::BeginFrame();
        EXPECT_EQ(ButtonSeen() + "|" + TouchesSeen(), seen[i]) << "frame " << i;
    }
    // Events with no visible effect, such as a second press of a held button or a move of an
    // unknown finger, must be heard too, so the counts have to match exactly.
    EXPECT_EQ(pushed, sent);
}

std::string SequenceName(const ::testing::TestParamInfo<Sequence>& param) { return param.param.name; }

constexpr Vec2 P{10, 20};
constexpr Vec2 Q{30, 40};
const Event MD{Op::MouseDown, 0, P};
const Event MU{Op::MouseUp, 0, P};
const Event MM{Op::MouseMove, 0, Q};
// Fingers go down at P by default and move or lift at Q, so a plain TM after a plain TD is a real
// move of (20, 20). A finger that went down at Q needs another target to count as moved, as in the
// pinch case.
Event TD(int id, Vec2 at = P) { return {Op::TouchDown, id, at}; }
Event TM(int id, Vec2 at = Q) { return {Op::TouchMove, id, at}; }
Event TU(int id, Vec2 at = Q) { return {Op::TouchUp, id, at}; }
const Event CANCEL{Op::Cancel, 0, {}};

// A button changes at most once per frame and the rest waits: press, release, press, release sent
// together read DH, U, DH, U over four frames. A repeated press or release changes nothing and
// takes up no frame of its own.
INSTANTIATE_TEST_SUITE_P(Mouse, InputSequence, ::testing::Values(
    Sequence{"ClickOverSeveralFrames", {{{MD}, "DH", ""}, {{}, "H", ""}, {{MM}, "H", ""}, {{MU}, "U", ""},
        {{}, "", ""}}},
    Sequence{"PressAndReleaseBetweenTwoFrames", {{{MD, MU}, "DH", ""}, {{}, "U", ""}, {{}, "", ""}}},
    Sequence{"TwoClicksBetweenTwoFrames", {{{MD, MU, MD, MU}, "DH", ""}, {{}, "U", ""}, {{}, "DH", ""},
        {{}, "U", ""}, {{}, "", ""}}},
    Sequence{"ReleaseAndPressAgainBetweenFrames", {{{MD}, "DH", ""}, {{MU, MD}, "U", ""}, {{}, "DH", ""}}},
    Sequence{"RepeatedDownIsOnePress", {{{MD, MD}, "DH", ""}, {{MU, MU}, "U", ""}, {{}, "", ""}}},
    Sequence{"UpWithoutDownIsIgnored", {{{MU}, "", ""}, {{}, "", ""}}},
    Sequence{"OtherButtonsLeaveButtonZeroAlone",
        {{{{Op::MouseDown, 1, P}, {Op::MouseDown, 7, P}}, "", ""}, {{{Op::MouseUp, 1, P}}, "", ""}}}),
    SequenceName);

// The same waiting holds per finger. Two different fingers can begin in one frame (BB), but a
// finger that goes down and up at once shows B and then E. A move in the frame of the touch is
// absorbed into B, so the next frame is S and not M.
INSTANTIATE_TEST_SUITE_P(Touch, InputSequence, ::testing::Values(
    Sequence{"OneFingerActsAsButtonZero", {{{TD(1)}, "DH", "B"}, {{TM(1)}, "H", "M"}, {{}, "H", "S"},
        {{TU(1)}, "U", "E"}, {{}, "", ""}}},
    Sequence{"TapBetweenTwoFrames", {{{TD(1), TU(1)}, "DH", "B"}, {{}, "U", "E"}, {{}, "", ""}}},
    Sequence{"MovesAfterBeginningStayBegan", {{{TD(1), TM(1)}, "DH", "B"}, {{}, "H", "S"}}},
    Sequence{"SecondFingerIsOnlyATouch", {{{TD(1)}, "DH", "B"}, {{TD(2)}, "H", "SB"}, {{TM(1), TM(2)}, "H", "MM"},
        {{TU(1)}, "U", "ES"}, {{TU(2)}, "", "E"}, {{}, "", ""}}},
    Sequence{"SecondFingerTapBetweenTwoFrames", {{{TD(1)}, "DH", "B"}, {{TD(2), TU(2)}, "H", "SB"}, {{}, "H", "SE"},
        {{}, "H", "S"}}},
    Sequence{"PinchWithBothFingersAtOnce", {{{TD(1), TD(2, Q)}, "DH", "BB"}, {{TM(2, {60, 70})}, "H", "SM"},
        {{TU(1), TU(2)}, "U", "EE"}, {{}, "", ""}}},
    Sequence{"AFingerLiftedAndPressedAgainInOneFrame", {{{TD(1)}, "DH", "B"}, {{TU(1), TD(1)}, "U", "E"},
        {{}, "DH", "B"}}},
    Sequence{"UnknownFingersAreIgnored", {{{TM(5), TU(5)}, "", ""}}},
    Sequence{"CancelEndsTouchesAndReleases", {{{TD(1), TD(2)}, "DH", "BB"}, {{CANCEL}, "U", "CC"},
        {{}, "", ""}}},
    Sequence{"CancelWaitsForTheTouchToBegin", {{{TD(1), CANCEL}, "DH", "B"}, {{}, "U", "C"}, {{}, "", ""}}}),
    SequenceName);

// Button 0 belongs to whichever pressed it first. With the mouse holding it, a finger adds a touch
// alone, and the release comes with the mouse button while the finger is still down (S).
INSTANTIATE_TEST_SUITE_P(MouseAndTouch, InputSequence, ::testing::Values(
    // What SDL would add if its synthesis were on: the touch must not press twice.
    Sequence{"SynthesizedMouseDoesNotPressTwice", {{{TD(1), MD}, "DH", "B"}, {{MU, TU(1)}, "U", "E"},
        {{}, "", ""}}},
    Sequence{"MouseNeverMakesTouches", {{{MD, MM}, "DH", ""}, {{MU}, "U", ""}}},
    Sequence{"FingerWhileMouseHeldIsOnlyATouch", {{{MD}, "DH", ""}, {{TD(1)}, "H", "B"}, {{MU}, "U", "S"},
        {{TU(1)}, "", "E"}}},
    Sequence{"NoMouseFromTouchWhenSwitchedOff", {{{TD(1)}, "", "B"}, {{TU(1)}, "", "E"}, {{}, "", ""}}, false}),
    SequenceName);

TEST_F(InputTest, PointerFollowsMouseAndPrimaryFingerOnly)
{
    Frame({{Op::MouseMove, 0, {5, 6}}});
    EXPECT_EQ(Input::MousePosition(), (Vec2{5, 6}));
    Frame({TD(1, {100, 200})});
    EXPECT_EQ(Input::MousePosition(), (Vec2{100, 200}));
    // The second finger lands and moves, yet the pointer stays where finger 1 left it.
    Frame({TD(2, {300, 400}), TM(2, {310, 410})});
    EXPECT_EQ(Input::MousePosition(), (Vec2{100, 200}));
    Frame({TM(1, {120, 230})});
    EXPECT_EQ(Input::MousePosition(), (Vec2{120, 230}));
    Frame({TU(1, {125, 235})});
    EXPECT_EQ(Input::MousePosition(), (Vec2{125, 235}));
}

TEST_F(InputTest, DeltaIsTheMoveSinceTheLastFrame)
{
    Frame({TD(1, {10, 10}), TM(1, {12, 10})});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{12, 10}));
    // Both moves count as one step from the last frame's position: (12, 10) to (25, 30) is (13,
    // 20). In the frame where the touch begins the delta is zero, although the position already
    // includes the move made in that frame.
    Frame({TM(1, {20, 15}), TM(1, {25, 30})});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{13, 20}));
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
    Frame({TU(1, {20, 30})});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{-5, 0}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, TouchesKeepTheirFingerIdsAndOrder)
{
    // Finger 7 arrives before finger 3, so a list sorted by id would fail here.
    Frame({TD(7, {1, 1}), TD(3, {2, 2})});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{2, 2}));
}

TEST_F(InputTest, OutOfRangeTouchIsDefault)
{
    // The one touch has a non-zero id and position, so a default touch cannot be mistaken for it.
    Frame({TD(4, {9, 9})});
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(-1).position, (Vec2{0, 0}));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButtonDown(3));
}

TEST_F(InputTest, WheelNotchesAddUpForOneFrameOnly)
{
    InputFeed::Wheel(1);
    InputFeed::Wheel(2);
    InputFeed::Wheel(-1);
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), 2);
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::WheelNotches(), 0);
}

TEST_F(InputTest, WheelAfterAWaitingPressWaitsWithIt)
{
    // The release must wait a frame after the press; the notch behind it keeps its place in the order.
    InputFeed::MouseDown(0, P);
    InputFeed::MouseUp(0, P);
    InputFeed::Wheel(1);
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::WheelNotches(), 0);
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::WheelNotches(), 1);
}

TEST_F(InputTest, ResetForgetsPendingAndHeldInput)
{
    Frame({MD, TD(1)});
    // This leaves both kinds of state to forget: a button and a finger already held, and a release
    // still waiting for the next frame, which would otherwise show as U.
    InputFeed::MouseUp(0, P);
    InputFeed::Reset();
    InputFeed::BeginFrame();
    EXPECT_EQ(ButtonSeen(), "");
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
