#pragma once

#include <SDL.h>

namespace engine {

// How SDL's window coordinates map to drawable pixels (they differ on high-density screens).
struct PointerMapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

// Hands one SDL mouse or finger event to InputFeed, in drawable pixels with the origin at the bottom left.
// Mouse events SDL makes up from touches, and touches it makes up from the mouse, are dropped: the input
// model maps fingers to the mouse itself. Returns false for events that are not pointer input.
bool FeedPointerEvent(const SDL_Event& event, const PointerMapping& mapping);

// Whether the event is mouse, wheel or finger input (which FeedPointerEvent takes).
bool IsPointerEvent(const SDL_Event& event);

// A wheel event's notches in the input model's sense: positive towards the player.
int WheelNotchesOf(const SDL_MouseWheelEvent& wheel);

// SDL's 64-bit touch and finger ids folded into the model's int finger id.
int FingerIdOf(SDL_TouchID touch, SDL_FingerID finger);

// What a window or application event means for the frame loop. A phone sending the app to the background
// is a focus loss, as is the window losing the keyboard focus on a desktop.
enum class WindowSignal { None, FocusLost, FocusGained, Resized, Quit };
WindowSignal SignalOf(const SDL_Event& event);

}  // namespace engine
