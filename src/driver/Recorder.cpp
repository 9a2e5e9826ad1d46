/*
 * Collects a running session's input, frames and other events as compact entries and writes them
 * out as replay text. The constructor hooks the recorder into the session and the input feed, and
 * from then on callbacks append entries or extend the last one. With limits set, OnFrame also
 * notes later starting points and drops the entries before the oldest one still needed. Entry
 * positions are counted from the session's first entry, so they keep their meaning when the front
 * of the queue is dropped. Text joins the first anchor's header, the kept entries and the final
 * state.
 */
#include "driver/Recorder.h"

#include "BuildId.h"
#include "ads/LocalAdService.h"
#include "app/CommandLine.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Platform.h"
#include "engine/core/SystemLanguage.h"
#include "engine/io/PlayerPrefs.h"

#include <charconv>

namespace driver {

namespace {

// A frame line at exactly this step leaves the step out, so changing the value changes what such
// lines mean in files already written.
constexpr float FIXED_STEP = 1.0f / 60.0f;

// The shortest text that reads back as the same float: a replay feeds the very same bits.
std::string FloatText(float value)
{
    char buffer[32];
    const auto [end, ec] = engine::chars::ToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string At(engine::Vec2 p) { return FloatText(p.x) + " " + FloatText(p.y); }

std::string InputLine(const engine::InputEvent& e)
{
    using K = engine::InputEvent::Kind;
    const std::string id = std::to_string(e.id);
    switch (e.kind) {
    case K::MouseDown: return "mouse down " + id + " " + At(e.position);
    case K::MouseUp: return "mouse up " + id + " " + At(e.position);
    case K::MouseMove: return "mouse move " + At(e.position);
    case K::Wheel: return "mouse wheel " + id;
    case K::TouchDown: return "touch down " + id + " " + At(e.position);
    case K::TouchMove: return "touch move " + id + " " + At(e.position);
    case K::TouchUp: return "touch up " + id + " " + At(e.position);
    case K::CancelAll: return "cancel";
    }
    return "cancel";
}

// Two moves of the same pointer or finger in a row: the second makes the first change nothing.
bool Replaces(const engine::InputEvent& later, const engine::InputEvent& earlier)
{
    using K = engine::InputEvent::Kind;
    // A mouse move is written without its id, so ids are not compared; touch moves must belong to
    // the same finger.
    if (later.kind == K::MouseMove)
        return earlier.kind == K::MouseMove;
    return later.kind == K::TouchMove && earlier.kind == K::TouchMove && later.id == earlier.id;
}

}  // namespace

std::string BuildId()
{
#ifdef __EMSCRIPTEN__
    return std::string(YOLK_BUILD_ID) + " web";
#else
    return std::string(YOLK_BUILD_ID) + " native";
#endif
}

ReplayStart ReplayStartOf(const game::GameSession& session, const app::CommandLine& options)
{
    // Apart from the seed and what the session remembers of its start, these values are read live,
    // so they describe the moment of the call.
    ReplayStart start;
    start.build = BuildId();
    start.seed = options.seed;
    start.screenWidth = engine::Platform().screenWidth;
    start.screenHeight = engine::Platform().screenHeight;
    start.safeArea = engine::Platform().safeArea;
    start.pixelRatio = engine::Platform().pixelRatio;
    start.adsMode = std::string(ads::LocalAdService::ModeName(ads::LocalAdService::Instance().mode));
    start.language = static_cast<int>(engine::DeviceLanguage());
    start.readOnly = session.StartedReadOnly();
    start.save = session.StartingSave();
    return start;
}

Recorder::Recorder(game::GameSession& recorded, ReplayStart start, std::optional<Limits> bounds)
    : session(recorded), limits(bounds)
{
    // These copies are taken before `start` is moved into the first anchor; OnFrame compares the
    // platform with them to notice a change.
    screenWidth = start.screenWidth;
    screenHeight = start.screenHeight;
    safeArea = start.safeArea;
    pixelRatio = start.pixelRatio;
    // The first anchor must exist before the listeners are set: OnFrame, KeptSeconds and Text read
    // the ends of `anchors` without checking that it is filled.
    anchors.push_back({0, 0.0, std::move(start)});
    session.SetListener(this);
    engine::InputFeed::SetListener([this](const engine::InputEvent& e) { OnInput(e); });
}

Recorder::~Recorder()
{
    // The feed's callback holds `this`, so it has to be detached before the recorder is gone.
    engine::InputFeed::SetListener({});
    session.SetListener(nullptr);
}

void Recorder::Add(const Entry& entry)
{
    entries.push_back(entry);
    // Merging is possible again once an entry has been added after an anchor, because that entry
    // belongs to the new start.
    mayMerge = true;
}

void Recorder::AddText(Entry::Kind kind, std::string text)
{
    Entry entry;
    entry.kind = kind;
    // The index stays valid after DropOld, which shortens `entries` but never `texts`.
    entry.count = static_cast<std::uint32_t>(texts.size());
    texts.push_back(std::move(text));
    Add(entry);
}

void Recorder::OnInput(const engine::InputEvent& event)
{
    // Only the very last entry is a candidate, so a click or a frame between two moves keeps both.
    if (mayMerge && !entries.empty() && entries.back().kind == Entry::Kind::Input &&
        Replaces(event, entries.back().input)) {
        entries.back().input = event;
        return;
    }
    Entry entry;
    entry.kind = Entry::Kind::Input;
    entry.input = event;
    Add(entry);
}

void Recorder::OnFrame(float dt)
{
    // The order matters: a due anchor goes in first, then a changed screen, then the frame itself,
    // so a replay sets the new size before it runs the frame that saw it.
    AnchorIfDue();
    // The backend sets the screen's size before each frame; the frame is where the game can first see it.
    const engine::PlatformSettings& platform = engine::Platform();
    if (platform.screenWidth != screenWidth || platform.screenHeight != screenHeight ||
        !(platform.safeArea == safeArea) || platform.pixelRatio != pixelRatio) {
        screenWidth = platform.screenWidth;
        screenHeight = platform.screenHeight;
        safeArea = platform.safeArea;
        pixelRatio = platform.pixelRatio;
        AddText(Entry::Kind::Screen, ScreenWords(screenWidth, screenHeight, safeArea, pixelRatio));
    }
    playSeconds += dt;
    // Steps are compared exactly, as the replay must feed the same value. Three frames of 1/60
    // followed by one of 0.02 become "frames 3" and "frames 1 0.02".
    if (mayMerge && !entries.empty() && entries.back().kind == Entry::Kind::Frames && entries.back().step == dt &&
        entries.back().count < UINT32_MAX) {
        ++entries.back().count;
    } else {
        Entry entry;
        entry.kind = Entry::Kind::Frames;
        entry.count = 1;
        entry.step = dt;
        Add(entry);
    }
    // Counted from the session's first entry. Input that arrives before the next frame gets this
    // position or a later one, which is why AnchorIfDue starts there.
    afterFrame = dropped + entries.size();
}

void Recorder::OnFocus(bool hasFocus)
{
    Entry entry;
    entry.kind = hasFocus ? Entry::Kind::FocusGained : Entry::Kind::FocusLost;
    Add(entry);
}

void Recorder::OnQuit()
{
    Entry entry;
    entry.kind = Entry::Kind::Quit;
    Add(entry);
}

void Recorder::OnAdsMode(std::string_view mode) { AddText(Entry::Kind::Ads, std::string(mode)); }

void Recorder::OnOpenWindow(const std::string& name) { AddText(Entry::Kind::Open, name); }

void Recorder::AnchorIfDue()
{
    if (!limits || playSeconds - anchors.back().playSeconds < limits->anchorSeconds)
        return;
    // Between two frames: the game as the last frame left it, and what arrived since belongs after the start.
    const auto& clock = session.World().Clock();
    // Copying the first start carries over the build, seed, language and read-only flag; the
    // values that may have changed since are overwritten below.
    Anchor anchor{afterFrame, playSeconds, anchors.front().start};
    ReplayStart& start = anchor.start;
    // The screen as last recorded, not the platform's current one: if it has just changed, OnFrame
    // adds the change as an entry after this anchor.
    start.screenWidth = screenWidth;
    start.screenHeight = screenHeight;
    start.safeArea = safeArea;
    start.pixelRatio = pixelRatio;
    start.adsMode = std::string(ads::LocalAdService::ModeName(ads::LocalAdService::Instance().mode));
    start.save = engine::PlayerPrefs::ToJsonText();
    start.time = clock.time;
    start.frame = clock.frameCount;
    anchors.push_back(std::move(anchor));
    // The next frame begins the new start's actions: it must not add to the last frame's line.
    if (!entries.empty() && entries.back().kind == Entry::Kind::Frames)
        mayMerge = false;
    DropOld();
}

void Recorder::DropOld()
{
    // With 1800 seconds to keep and anchors every 300, the start at 0 goes once play reaches 2100,
    // because the one at 300 is then 1800 behind. The second anchor is tested, so what remains
    // still covers the full time.
    while (anchors.size() >= 2 && playSeconds - anchors[1].playSeconds >= limits->keepSeconds) {
        anchors.pop_front();
        const std::uint64_t first = anchors.front().entry;
        // Turns a session-wide position into one in the queue: with 1000 entries dropped already
        // and the new start at 1400, the first 400 go.
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(first - dropped));
        dropped = first;
    }
}

double Recorder::KeptSeconds() const { return playSeconds - anchors.front().playSeconds; }

std::string Recorder::Line(const Entry& entry) const
{
    using K = Entry::Kind;
    switch (entry.kind) {
    case K::Input: return InputLine(entry.input);
    case K::Frames:
        // The step is written only when it differs from the fixed one.
        return "frames " + std::to_string(entry.count) + (entry.step == FIXED_STEP ? "" : " " + FloatText(entry.step));
    case K::FocusLost: return "focus lost";
    case K::FocusGained: return "focus gained";
    case K::Quit: return "quit";
    case K::Ads: return "ads " + texts[entry.count];
    case K::Open: return "open " + texts[entry.count];
    case K::Screen: return "screen " + texts[entry.count];
    }
    return {};
}

std::string Recorder::Text(const nlohmann::json& finalState) const
{
    // The header comes from the first anchor, which DropOld keeps in line with the first kept
    // entry.
    std::string text = FormatStart(anchors.front().start);
    if (anchors.front().start.MidSession())
        text += "# The recording starts mid-session: the world of that moment is not in the file, so the final "
                "state is not expected to match.\n";
    for (const Entry& entry : entries)
        text += Line(entry) + '\n';
    // Timings and machine-dependent members are removed first, so the digest and the written state
    // cover the same content.
    return text + FormatEnd(ComparableState(finalState));
}

}  // namespace driver
