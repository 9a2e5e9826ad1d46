#include "driver/ScriptRunner.h"

#include "ads/LocalAdService.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"
#include "ui/WindowMgr.h"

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

}  // namespace

void ScriptRunner::Frame() { session.Frame(step); }

void ScriptRunner::Frames(double seconds)
{
    const long frames = std::lround(seconds / step);
    for (long i = 0; i < frames; ++i)
        Frame();
}

bool ScriptRunner::Run(const std::vector<ScriptAction>& actions)
{
    using K = ScriptAction::Kind;
    for (const ScriptAction& a : actions) {
        switch (a.kind) {
        case K::Wait: Frames(a.seconds); break;
        case K::Click: Click(a); break;
        case K::Tap: Tap(a.from); break;
        case K::Drag: Drag(a); break;
        case K::Pinch: Pinch(a); break;
        case K::Wheel:
            engine::InputFeed::Wheel(a.notches);
            Frame();
            break;
        case K::Ads:
            ads::LocalAdService::ParseMode(a.text, ads::LocalAdService::Instance().mode);
            break;
        case K::Open: ui::WindowMgr::Instance().OpenWindow(a.text); break;
        case K::Focus:
            if (a.text == "lost")
                session.LoseFocus();
            else
                session.GainFocus();
            break;
        case K::Quit:
            session.Quit();
            return false;
        case K::Kill: Kill(a); return false;
        }
    }
    return true;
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

void ScriptRunner::Click(const ScriptAction& a)
{
    engine::Transform* node = session.World().FindAnywhere(a.text);
    if (!node) {
        engine::LogError(At(a) + "no node at " + a.text);
        return;
    }
    if (!node->gameObject->ActiveInHierarchy()) {
        engine::LogError(At(a) + a.text + " is not active");
        return;
    }
    auto* rect = node->gameObject->GetComponent<engine::RectTransform>();
    if (!node->gameObject->GetComponent<engine::Button>() || !rect) {
        engine::LogError(At(a) + a.text + " is not a button");
        return;
    }
    const engine::Rect r = rect->ScreenRect();
    Tap(r.Center());
}

void ScriptRunner::Tap(engine::Vec2 at)
{
    engine::InputFeed::MouseMove(at);
    engine::InputFeed::MouseDown(0, at);
    Frame();
    engine::InputFeed::MouseUp(0, at);
    Frame();
}

void ScriptRunner::Drag(const ScriptAction& a)
{
    engine::InputFeed::MouseMove(a.from);
    engine::InputFeed::MouseDown(0, a.from);
    Frame();
    const long frames = std::max(1L, std::lround(a.seconds / step));
    for (long i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::InputFeed::MouseMove(Between(a.from, a.to, t));
        Frame();
    }
    engine::InputFeed::MouseUp(0, a.to);
    Frame();
}

void ScriptRunner::Pinch(const ScriptAction& a)
{
    auto fingers = [&](float distance) {
        const engine::Vec2 half{distance * 0.5f, 0.0f};
        return std::pair{a.from - half, a.from + half};
    };
    auto [p0, p1] = fingers(a.startDistance);
    engine::InputFeed::TouchDown(0, p0);
    engine::InputFeed::TouchDown(1, p1);
    Frame();
    const long frames = std::max(1L, std::lround(a.seconds / step));
    for (long i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        std::tie(p0, p1) = fingers(Between(a.startDistance, a.endDistance, t));
        engine::InputFeed::TouchMove(0, p0);
        engine::InputFeed::TouchMove(1, p1);
        Frame();
    }
    engine::InputFeed::TouchUp(0, p0);
    engine::InputFeed::TouchUp(1, p1);
    Frame();
}

}  // namespace driver
