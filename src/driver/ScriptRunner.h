#pragma once

#include "driver/Script.h"

#include <optional>
#include <vector>

namespace game {
class GameSession;
}

namespace driver {

// The headless driver's frame step, and a script's where a line gives none.
constexpr float FIXED_STEP = 1.0f / 60.0f;

// Plays a script against a running session, through the same input and UI paths as a real pointer:
// clicks and taps are a press in one frame and a release in the next. It plays frame by frame, so a window
// can show each frame (PlayFor) and a headless run can play them all at once (Run).
class ScriptRunner {
public:
    ScriptRunner(game::GameSession& gameSession, float frameStep) : session(gameSession), step(frameStep) {}

    // Runs the actions in order; returns false when one of them quit the game (or, in a browser, tried to kill it).
    bool Run(const std::vector<ScriptAction>& actions);

    // Frame by frame: Start takes the actions, NextFrame runs the actions up to and through the next frame
    // and says whether there was one (false once the script has ended). NextStep is that frame's step.
    void Start(std::vector<ScriptAction> actions);
    bool NextFrame();
    std::optional<float> NextStep();
    // Plays the frames whose steps fit into `seconds` of real time, carrying what is left to the next call;
    // false once the script has ended. A window calls it once a frame, so the script plays at real speed.
    bool PlayFor(double seconds);
    // Whether the script quit the game (or killed it, where that only stops the script).
    bool Quitted() const { return quitted; }

private:
    // Runs the actions that take no frame, up to the next that does; false at the end of the script.
    bool Prepare();
    // Begins the current action: how many frames it runs (0 for one that only acts).
    long Begin(const ScriptAction& a);
    void Feed(const ScriptAction& a, long frame);
    void Act(const ScriptAction& a);
    float StepOf(const ScriptAction& a) const;
    void Kill(const ScriptAction& a);

    game::GameSession& session;
    float step;
    std::vector<ScriptAction> script;
    size_t current = 0;
    bool begun = false;       // the current action has begun
    long framesOf = 0;        // frames of the current action
    long framesDone = 0;
    engine::Vec2 clickAt;     // a click's target, found when it begins
    bool quitted = false;
    double owed = 0.0;        // real seconds not yet played (PlayFor)
};

}  // namespace driver
