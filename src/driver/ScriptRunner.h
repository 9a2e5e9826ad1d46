#pragma once

#include "driver/Script.h"

#include <vector>

namespace game {
class GameSession;
}

namespace driver {

// Plays a script against a running session, through the same input and UI paths as a real pointer:
// clicks and taps are a press in one frame and a release in the next.
class ScriptRunner {
public:
    ScriptRunner(game::GameSession& gameSession, float frameStep) : session(gameSession), step(frameStep) {}

    // Runs the actions in order; returns false when one of them quit the game (or, in a browser, tried to kill it).
    bool Run(const std::vector<ScriptAction>& actions);

private:
    void Frame();
    void Frames(double seconds);
    void Click(const ScriptAction& a);
    void Tap(engine::Vec2 at);
    void Drag(const ScriptAction& a);
    void Pinch(const ScriptAction& a);
    void Kill(const ScriptAction& a);

    game::GameSession& session;
    float step;
};

}  // namespace driver
