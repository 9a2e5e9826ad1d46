#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;        // pixels, origin at the bottom left
    Vec2 deltaPosition;   // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One input model for mouse and touch, as game code reads it during a frame: button 0 went down, is held,
// went up this frame; the pointer position; the touches with their phases. Backends (SDL, the headless script
// driver, a browser) report raw events through InputFeed; the frame's view is built at BeginFrame.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int index);   // a default touch when `index` is out of range
    static const std::vector<Touch>& Touches();
    // Wheel notches turned this frame, summed; positive when the wheel turns towards the player (scrolling
    // down), which zooms out.
    static int WheelNotches();

    // The first finger that touches down while nothing else is pressed acts as mouse button 0 and moves the
    // pointer, so a phone plays like a mouse; further fingers only appear as touches. Mouse events never
    // appear as touches.
    static inline bool simulateMouseWithTouches = true;
};

// One event as a backend hands it to InputFeed. A recorder hears them in arrival order; feeding the same
// events between the same frames gives the game the very same input.
struct InputEvent {
    enum class Kind { MouseDown, MouseMove, MouseUp, TouchDown, TouchMove, TouchUp, CancelAll, Wheel };
    Kind kind = Kind::MouseMove;
    int id = 0;   // button, finger or wheel notches
    Vec2 position;

    bool operator==(const InputEvent&) const = default;
};

// The backend's side of the input model. Events arrive between frames; BeginFrame turns what arrived since
// the last frame into this frame's edges and phases (a press and release between two frames still gives one
// down and one up, in successive frames). Each button and finger changes state at most once a frame; a later
// change, and every event after it, waits for the next frame, so nothing is lost and order is kept.
class InputFeed {
public:
    static void MouseDown(int button, Vec2 position);
    static void MouseMove(Vec2 position);
    static void MouseUp(int button, Vec2 position);
    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    // `notches` wheel notches, positive towards the player. Notches that arrive between two frames add up.
    static void Wheel(int notches);
    // Focus loss: every touch ends as canceled and every button is released, since the ups will not arrive.
    static void CancelAll();
    // Any of the above as one event (a wheel event of 0 notches is dropped, as Wheel(0) is).
    static void Push(const InputEvent& event);
    // Hears every event the feed takes, as it arrives; one listener at a time, an empty function for none.
    static void SetListener(std::function<void(const InputEvent&)> listener);
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
