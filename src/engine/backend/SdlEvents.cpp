/*
 * Translates SDL events for the engine: pointer events are fed to InputFeed, window and app events
 * become a WindowSignal. Positions become drawable pixels with y counted from the bottom, where
 * SDL counts from the top. SDL may report a touch as a mouse event as well, and a mouse as a
 * touch, so FeedPointerEvent drops these doubles.
 */
#include "engine/backend/SdlEvents.h"

#include "engine/backend/WheelNotchShare.h"
#include "engine/core/Input.h"

#include <cstdint>

namespace engine {

namespace {

Vec2 FromWindow(int x, int y, const PointerMapping& m)
{
    // Mouse positions come in window units, which can be coarser than pixels. With a window of 800
    // x 600 and a drawable of 1600 x 1200, (100, 50) becomes (200, 1100). The window's sizes must
    // not be 0.
    const float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(m.windowWidth);
    const float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(m.windowHeight);
    return {static_cast<float>(x) * sx, static_cast<float>(m.drawableHeight) - static_cast<float>(y) * sy};
}

// Finger positions come as shares of the window, top down.
Vec2 FromTouch(float x, float y, const PointerMapping& m)
{
    return {x * static_cast<float>(m.drawableWidth), (1.0f - y) * static_cast<float>(m.drawableHeight)};
}

// SDL numbers buttons from 1 (left, middle, right); the model from 0 (left, right, middle).
int ButtonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Further buttons keep SDL's number, 4 and up, which cannot clash with 0 to 2.
    default: return sdlButton;
    }
}

}  // namespace

// Lists the same event types that FeedPointerEvent handles; the two must be changed together.
bool IsPointerEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return true;
    default: return false;
    }
}

int WheelNotchesOf(const SDL_MouseWheelEvent& wheel)
{
    // SDL counts away from the player as positive; a "natural scrolling" setting flips the sign it reports.
    // Capped first: negating the most negative int is undefined.
    const int y = CapWheelNotches(wheel.y);
    const int away = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
    // Towards the player is positive from here on: a capped y of 2 gives -2, or 2 when flipped.
    return -away;
}

int FingerIdOf(SDL_TouchID touch, SDL_FingerID finger)
{
    // Folds two 64-bit ids into one int. The same pair gives the same result each time, so a
    // finger's down, move and up events match; the touch device is mixed in because two devices
    // may use the same finger number. Clearing the top bit keeps the id from being negative.
    const auto mixed = static_cast<std::uint64_t>(finger) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(touch);
    return static_cast<int>(static_cast<std::uint32_t>(mixed ^ (mixed >> 32)) & 0x7FFFFFFF);
}

WindowSignal SignalOf(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: return WindowSignal::Quit;
    // Going to the background is reported like a lost focus, so the caller needs one path for
    // both.
    case SDL_APP_WILLENTERBACKGROUND: return WindowSignal::FocusLost;
    case SDL_APP_DIDENTERFOREGROUND: return WindowSignal::FocusGained;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowSignal::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowSignal::FocusGained;
        // SDL sends this for size changes made by the program as well as by the user, unlike its
        // RESIZED event.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowSignal::Resized;
        default: return WindowSignal::None;
        }
    default: return WindowSignal::None;
    }
}

// True means that the event was a pointer's, even if it was dropped as a double and nothing was
// fed.
bool FeedPointerEvent(const SDL_Event& event, const PointerMapping& mapping)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A mouse event that SDL made from a touch; the finger event already carries it.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true;
        const Vec2 p = FromWindow(event.button.x, event.button.y, mapping);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            InputFeed::MouseDown(ButtonOf(event.button.button), p);
        else
            InputFeed::MouseUp(ButtonOf(event.button.button), p);
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            InputFeed::Wheel(WheelNotchesOf(event.wheel));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            InputFeed::MouseMove(FromWindow(event.motion.x, event.motion.y, mapping));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: a touch that SDL made from the mouse.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return true;
        const int id = FingerIdOf(event.tfinger.touchId, event.tfinger.fingerId);
        const Vec2 p = FromTouch(event.tfinger.x, event.tfinger.y, mapping);
        if (event.type == SDL_FINGERDOWN)
            InputFeed::TouchDown(id, p);
        else if (event.type == SDL_FINGERMOTION)
            InputFeed::TouchMove(id, p);
        else
            InputFeed::TouchUp(id, p);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace engine
