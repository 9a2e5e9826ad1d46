#include "driver/ScriptRunner.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"

#include <algorithm>
#include <cmath>
#include <csignal>

namespace driver {

namespace {

std::string At(const ScriptAction& a) { return "script line " + std::to_string(a.line) + ": "; }

// The share t of the way from `from` to `to`, as a weighted sum in double: `from + (to - from) * t` in floats
// overflows to infinity when the two ends lie far apart, and this form gives both ends exactly.
float Between(float from, float to, float t)
{
    const double share = t;
    return static_cast<float>(static_cast<double>(from) * (1.0 - share) + static_cast<double>(to) * share);
}

engine::Vec2 Between(engine::Vec2 from, engine::Vec2 to, float t)
{
    return {Between(from.x, to.x, t), Between(from.y, to.y, t)};
}

// A pinch's two fingers, `distance` apart on a level line through the centre.
std::pair<engine::Vec2, engine::Vec2> Fingers(const ScriptAction& a, float distance)
{
    const engine::Vec2 half{distance * 0.5f, 0.0f};
    return {a.from - half, a.from + half};
}

// A press held over `seconds`: its first frame presses, its last releases, and the frames between move.
long HeldFrames(double seconds, float step) { return std::max(1L, std::lround(seconds / step)) + 2; }

// The share of the way the move of `frame` has gone (1 to frames - 2 of a held press).
float MoveShare(long frame, long frames)
{
    return static_cast<float>(frame) / static_cast<float>(frames - 2);
}

}  // namespace

bool ScriptRunner::Run(const std::vector<ScriptAction>& actions)
{
    Start(actions);
    while (NextFrame()) {
    }
    return !quitted;
}

void ScriptRunner::Start(std::vector<ScriptAction> actions)
{
    script = std::move(actions);
    current = 0;
    begun = false;
    framesOf = framesDone = 0;
    quitted = false;
    owed = 0.0;
}

bool ScriptRunner::Prepare()
{
    while (!quitted && current < script.size()) {
        if (!begun) {
            framesOf = Begin(script[current]);
            framesDone = 0;
            begun = true;
        }
        if (!quitted && framesDone < framesOf)
            return true;
        ++current;
        begun = false;
    }
    return false;
}

bool ScriptRunner::NextFrame()
{
    if (!Prepare())
        return false;
    const ScriptAction& a = script[current];
    Feed(a, framesDone);
    session.Frame(StepOf(a));
    ++framesDone;
    return true;
}

std::optional<float> ScriptRunner::NextStep()
{
    if (!Prepare())
        return std::nullopt;
    return StepOf(script[current]);
}

bool ScriptRunner::PlayFor(double seconds)
{
    // A stalled window (dragged, or on a slow machine) catches up half a second at most, then plays on.
    constexpr double MOST_OWED = 0.5;
    owed = std::min(owed + seconds, MOST_OWED);
    while (const std::optional<float> next = NextStep()) {
        if (*next > owed)
            return true;
        owed -= *next;
        NextFrame();
    }
    return false;
}

float ScriptRunner::StepOf(const ScriptAction& a) const
{
    return a.kind == ScriptAction::Kind::Frames ? a.step.value_or(step) : step;
}

long ScriptRunner::Begin(const ScriptAction& a)
{
    using K = ScriptAction::Kind;
    switch (a.kind) {
    case K::Wait: return std::lround(a.seconds / step);
    case K::Frames: return a.frames;
    case K::Tap: clickAt = a.from; return 2;
    case K::Click: {
        engine::Transform* node = session.World().FindAnywhere(a.text);
        if (!node) {
            engine::LogError(At(a) + "no node at " + a.text);
            return 0;
        }
        if (!node->gameObject->ActiveInHierarchy()) {
            engine::LogError(At(a) + a.text + " is not active");
            return 0;
        }
        auto* rect = node->gameObject->GetComponent<engine::RectTransform>();
        if (!node->gameObject->GetComponent<engine::Button>() || !rect) {
            engine::LogError(At(a) + a.text + " is not a button");
            return 0;
        }
        clickAt = rect->ScreenRect().Center();
        return 2;
    }
    case K::Drag:
    case K::Pinch: return HeldFrames(a.seconds, step);
    case K::Wheel: return 1;
    default: Act(a); return 0;
    }
}

// The input of frame `frame` of a framed action, arriving just before it.
void ScriptRunner::Feed(const ScriptAction& a, long frame)
{
    using K = ScriptAction::Kind;
    using engine::InputFeed;
    const long last = framesOf - 1;
    switch (a.kind) {
    case K::Tap:
    case K::Click:
        if (frame == 0) {
            InputFeed::MouseMove(clickAt);
            InputFeed::MouseDown(0, clickAt);
        } else {
            InputFeed::MouseUp(0, clickAt);
        }
        break;
    case K::Drag:
        if (frame == 0) {
            InputFeed::MouseMove(a.from);
            InputFeed::MouseDown(0, a.from);
        } else if (frame < last) {
            InputFeed::MouseMove(Between(a.from, a.to, MoveShare(frame, framesOf)));
        } else {
            InputFeed::MouseUp(0, a.to);
        }
        break;
    case K::Pinch: {
        if (frame == 0) {
            const auto [p0, p1] = Fingers(a, a.startDistance);
            InputFeed::TouchDown(0, p0);
            InputFeed::TouchDown(1, p1);
            break;
        }
        const float share = frame < last ? MoveShare(frame, framesOf) : 1.0f;
        const auto [p0, p1] = Fingers(a, Between(a.startDistance, a.endDistance, share));
        if (frame < last) {
            InputFeed::TouchMove(0, p0);
            InputFeed::TouchMove(1, p1);
        } else {
            InputFeed::TouchUp(0, p0);
            InputFeed::TouchUp(1, p1);
        }
        break;
    }
    case K::Wheel: InputFeed::Wheel(a.notches); break;
    default: break;
    }
}

// The actions that change the game between two frames.
void ScriptRunner::Act(const ScriptAction& a)
{
    using K = ScriptAction::Kind;
    switch (a.kind) {
    case K::Ads: session.SetAdsMode(a.text); break;
    case K::Open: session.OpenWindow(a.text); break;
    case K::Focus: a.text == "lost" ? session.LoseFocus() : session.GainFocus(); break;
    case K::Input: engine::InputFeed::Push(a.input); break;
    case K::Screen:
        // What a window's backend does before a frame once it has been resized.
        engine::Platform().screenWidth = a.width;
        engine::Platform().screenHeight = a.height;
        engine::Platform().safeArea = a.safeArea;
        engine::Platform().pixelRatio = a.pixelRatio;
        break;
    case K::Quit:
        session.Quit();
        quitted = true;
        break;
    case K::Kill:
        Kill(a);
        quitted = true;
        break;
    default: break;
    }
}

// The process ends as under a power cut or `kill -9`: SIGKILL cannot be caught, so no save, crash hook or
// exit handler runs; only what already reached the disk is left. A browser page has no such ending (its
// equivalent is a reload), so there the run just stops.
void ScriptRunner::Kill(const ScriptAction& a)
{
#ifdef __EMSCRIPTEN__
    engine::LogError(At(a) + "kill is not available in the browser; reload the page instead");
#else
    (void)a;
    ::raise(SIGKILL);
#endif
}

}  // namespace driver
