/*
 * Turns raw mouse, touch and wheel events into a steady per-frame view that game code reads. The
 * InputFeed calls only append to a pending queue and tell the listener; BeginFrame then applies
 * events from the front until one must wait, and rebuilds the touch list. All functions share the
 * single object returned by State(), and the Input getters just read it, so what they report
 * changes only in BeginFrame or Reset. An Apply function that returns false must have changed
 * nothing, because the same event is tried again next frame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr int BUTTON_COUNT = 3;   // left, right, middle

using EventKind = InputEvent::Kind;

struct Finger {
    int id = 0;
    Vec2 position;
    Vec2 framePosition;   // where it was when this frame began
    bool began = false;   // touched down this frame
    bool ended = false;   // lifted this frame; dropped at the next BeginFrame
    bool canceled = false;
};

// For button 0, `held` combines two sources, `mouseHeld[0]` and the primary finger; for the others
// it follows the mouse alone. `primaryFinger` means something only while `hasPrimary` is true.
struct InputState {
    std::vector<InputEvent> pending;
    std::function<void(const InputEvent&)> listener;
    std::vector<Finger> fingers;   // in order of touching down
    std::vector<Touch> touches;    // this frame's view of `fingers`
    std::array<bool, BUTTON_COUNT> mouseHeld{};   // the device buttons, as far as events are consumed
    std::array<bool, BUTTON_COUNT> held{};        // what the game sees: mouse or primary finger
    std::array<bool, BUTTON_COUNT> down{};
    std::array<bool, BUTTON_COUNT> up{};
    bool hasPrimary = false;
    int primaryFinger = 0;
    Vec2 pointer;
    int wheelNotches = 0;   // this frame's
};

InputState& State()
{
    static InputState state;
    return state;
}

bool IsButton(int button) { return button >= 0 && button < BUTTON_COUNT; }

// Also finds a finger that was lifted this frame, so callers check `ended`. The pointer is good
// only until `fingers` grows or shrinks.
Finger* FindFinger(int id)
{
    for (Finger& f : State().fingers)
        if (f.id == id)
            return &f;
    return nullptr;
}

bool AnyLiveFinger()
{
    return std::any_of(State().fingers.begin(), State().fingers.end(), [](const Finger& f) { return !f.ended; });
}

// False when `button` already changed this frame and would change again.
bool CanBecome(int button, bool nowHeld)
{
    const InputState& s = State();
    // After a press, held and down are both set: a release in the same frame is refused, while a
    // second press matches held and passes without an edge.
    return nowHeld == s.held[button] || !(s.down[button] || s.up[button]);
}

void Become(int button, bool nowHeld)
{
    // Does nothing when the state is unchanged, so one source of button 0 letting go while the
    // other still holds it makes no edge. Callers ask CanBecome first.
    InputState& s = State();
    if (nowHeld == s.held[button])
        return;
    s.held[button] = nowHeld;
    (nowHeld ? s.down : s.up)[button] = true;
}

bool HeldWith(int button, bool mouse, bool primary) { return mouse || (button == 0 && primary); }

bool ApplyMouse(const InputEvent& e, bool pressed)
{
    InputState& s = State();
    // An unknown button still moves the pointer and counts as applied; returning false would leave
    // it at the head of the queue for good.
    if (!IsButton(e.id)) {
        s.pointer = e.position;
        return true;
    }
    const bool nowHeld = HeldWith(e.id, pressed, s.hasPrimary);
    // Tested before the first write, so a refused event leaves the pointer and `mouseHeld` as they
    // were.
    if (!CanBecome(e.id, nowHeld))
        return false;
    s.mouseHeld[e.id] = pressed;
    s.pointer = e.position;
    Become(e.id, nowHeld);
    return true;
}

bool ApplyTouchMove(const InputEvent& e)
{
    InputState& s = State();
    Finger* f = FindFinger(e.id);
    // Moves of an unknown or lifted finger are used up without effect rather than held back.
    if (!f || f->ended)
        return true;
    f->position = e.position;
    if (s.hasPrimary && s.primaryFinger == e.id)
        s.pointer = e.position;
    return true;
}

bool ApplyTouchDown(const InputEvent& e)
{
    InputState& s = State();
    if (Finger* f = FindFinger(e.id)) {
        if (!f->ended)
            return ApplyTouchMove(e);   // a repeated down is only news about the position
        return false;                   // lifted this frame: the new touch begins next frame
    }
    // With two fingers down, lifting the primary does not promote the other, and a third finger is
    // not primary either: every finger has to lift first.
    const bool primary = Input::simulateMouseWithTouches && !s.hasPrimary && !AnyLiveFinger() && !s.mouseHeld[0];
    if (primary && !CanBecome(0, true))
        return false;
    s.fingers.push_back({e.id, e.position, e.position, true, false, false});
    if (primary) {
        s.hasPrimary = true;
        s.primaryFinger = e.id;
        s.pointer = e.position;
        Become(0, true);
    }
    return true;
}

bool ApplyTouchUp(const InputEvent& e)
{
    InputState& s = State();
    Finger* f = FindFinger(e.id);
    if (!f || f->ended)
        return true;
    // A tap that arrives whole between two frames thus reads Began in one frame and Ended in the
    // next.
    if (f->began)
        return false;   // let the game see the touch begin first
    const bool primary = s.hasPrimary && s.primaryFinger == e.id;
    // If the mouse also holds button 0, the state stays true and the finger lifts without an up
    // edge.
    if (primary && !CanBecome(0, s.mouseHeld[0]))
        return false;
    f->position = e.position;
    f->ended = true;
    if (primary) {
        s.hasPrimary = false;
        s.pointer = e.position;
        Become(0, s.mouseHeld[0]);
    }
    return true;
}

bool ApplyCancelAll()
{
    InputState& s = State();
    // Both loops of checks come before any change. A button pressed or a finger landed this frame
    // makes the cancel wait, so the game sees the beginning before the end.
    for (int b = 0; b < BUTTON_COUNT; ++b)
        if (!CanBecome(b, false))
            return false;
    for (const Finger& f : s.fingers)
        if (f.began && !f.ended)
            return false;
    // Fingers already lifted this frame keep their Ended phase.
    for (Finger& f : s.fingers)
        if (!f.ended) {
            f.ended = true;
            f.canceled = true;
        }
    s.hasPrimary = false;
    s.mouseHeld.fill(false);
    for (int b = 0; b < BUTTON_COUNT; ++b)
        Become(b, false);
    return true;
}

// Applies one event to the frame being built; false, with nothing changed, when it must wait a frame.
bool Apply(const InputEvent& e)
{
    switch (e.kind) {
    case EventKind::MouseDown: return ApplyMouse(e, true);
    case EventKind::MouseUp: return ApplyMouse(e, false);
    case EventKind::MouseMove: State().pointer = e.position; return true;
    case EventKind::TouchDown: return ApplyTouchDown(e);
    case EventKind::TouchMove: return ApplyTouchMove(e);
    case EventKind::TouchUp: return ApplyTouchUp(e);
    case EventKind::CancelAll: return ApplyCancelAll();
    case EventKind::Wheel: State().wheelNotches += e.id; return true;
    }
    return true;
}

TouchPhase PhaseOf(const Finger& f)
{
    // `ended` and `began` are never both set, since lifting and canceling wait out the first
    // frame. A finger that moves away and back within a frame reads Stationary.
    if (f.ended)
        return f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (f.began)
        return TouchPhase::Began;
    return f.position == f.framePosition ? TouchPhase::Stationary : TouchPhase::Moved;
}

void BuildTouches()
{
    InputState& s = State();
    s.touches.clear();
    for (const Finger& f : s.fingers) {
        // A finger that lands at x = 10 and slides to 14 in the same frame reports position 14
        // with no delta.
        const Vec2 delta = f.began ? Vec2{} : f.position - f.framePosition;
        s.touches.push_back({f.id, f.position, delta, PhaseOf(f)});
    }
}

void Queue(EventKind kind, int id, Vec2 position)
{
    InputState& s = State();
    // The listener gets this local copy, not the queued element, so it may queue more events even
    // if `pending` reallocates.
    const InputEvent event{kind, id, position};
    s.pending.push_back(event);
    if (s.listener)
        s.listener(event);
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return IsButton(button) && State().down[button]; }
bool Input::GetMouseButton(int button) { return IsButton(button) && State().held[button]; }
bool Input::GetMouseButtonUp(int button) { return IsButton(button) && State().up[button]; }
Vec2 Input::MousePosition() { return State().pointer; }
int Input::WheelNotches() { return State().wheelNotches; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
const std::vector<Touch>& Input::Touches() { return State().touches; }

Touch Input::GetTouch(int index)
{
    const auto& touches = State().touches;
    return index >= 0 && index < TouchCount() ? touches[static_cast<size_t>(index)] : Touch{};
}

void InputFeed::MouseDown(int button, Vec2 position) { Queue(EventKind::MouseDown, button, position); }
void InputFeed::MouseMove(Vec2 position) { Queue(EventKind::MouseMove, 0, position); }
void InputFeed::MouseUp(int button, Vec2 position) { Queue(EventKind::MouseUp, button, position); }
void InputFeed::TouchDown(int fingerId, Vec2 position) { Queue(EventKind::TouchDown, fingerId, position); }
void InputFeed::TouchMove(int fingerId, Vec2 position) { Queue(EventKind::TouchMove, fingerId, position); }
void InputFeed::TouchUp(int fingerId, Vec2 position) { Queue(EventKind::TouchUp, fingerId, position); }
void InputFeed::Wheel(int notches)
{
    // Dropped before queuing, so the listener does not hear it either.
    if (notches != 0)
        Queue(EventKind::Wheel, notches, State().pointer);
}
void InputFeed::CancelAll() { Queue(EventKind::CancelAll, 0, State().pointer); }

void InputFeed::Push(const InputEvent& event)
{
    if (event.kind == EventKind::Wheel && event.id == 0)
        return;
    // Takes the same path as the named calls, so pushed events reach the listener too.
    Queue(event.kind, event.id, event.position);
}

void InputFeed::SetListener(std::function<void(const InputEvent&)> listener) { State().listener = std::move(listener); }

void InputFeed::BeginFrame()
{
    InputState& s = State();
    // Lifted fingers go and edges are cleared before any event is applied. That frees whatever the
    // first pending event could be waiting for, so each frame with pending events applies at least
    // one.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : s.fingers) {
        f.began = false;
        f.framePosition = f.position;
    }
    s.down.fill(false);
    s.up.fill(false);
    s.wheelNotches = 0;

    size_t consumed = 0;
    // Stops at the first refusal to keep the order. With down, up, move pending for one button,
    // this frame takes the down; the next takes the up and the move.
    while (consumed < s.pending.size() && Apply(s.pending[consumed]))
        ++consumed;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(consumed));
    BuildTouches();
}

void InputFeed::Reset()
{
    // Queued events are dropped and held buttons go up without an up edge. The listener and
    // `simulateMouseWithTouches` stay as they are.
    InputState& s = State();
    s.pending.clear();
    s.fingers.clear();
    s.touches.clear();
    s.mouseHeld.fill(false);
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.hasPrimary = false;
    s.primaryFinger = 0;
    s.pointer = {};
    s.wheelNotches = 0;
}

}  // namespace engine
