#pragma once

#include "driver/Replay.h"
#include "engine/core/Input.h"
#include "game/GameSession.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace app {
struct CommandLine;
}

namespace driver {

// Records a session as a replay file (Replay.h): every event the input feed takes, at its frame, each frame's
// step, and the session's focus changes, quit, ad mode and windows opened by name. Recording at the feed, not
// at the device, is what makes the replay exact: the feed turns the same events between the same frames into
// the same input. Runs of moves with nothing else between them keep only their last (a move always applies,
// so the ones before it change nothing), and consecutive frames of one step are one line.
//
// Without limits it keeps the whole session. With them (a browser tab, which may stay open for days) it keeps
// at least `keepSeconds` of play: every `anchorSeconds` it notes a new possible start, with a snapshot of the
// save and the screen as they are, and drops what lies before the second-oldest start once that is
// `keepSeconds` behind. A file from such a later start replays the player's input but not the world of that
// moment (the hens and eggs on their way, the timers running), which no save holds; the header says so.
class Recorder : public game::GameSession::Listener {
public:
    struct Limits {
        double keepSeconds = 30 * 60;
        double anchorSeconds = 5 * 60;
    };

    // Attaches to `session` and to the input feed, until destroyed. Call right after the session has booted
    // and its ad mode is set: `start` holds the game's start (ReplayStartOf).
    Recorder(game::GameSession& session, ReplayStart start, std::optional<Limits> limits = std::nullopt);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The replay file from the earliest start kept, ending with `finalState` (a --state report).
    std::string Text(const nlohmann::json& finalState) const;
    // Seconds of play kept (every frame step added up) and the number of lines of actions kept, for tests.
    double KeptSeconds() const;
    size_t KeptEntries() const { return entries.size(); }

    void OnFrame(float dt) override;
    void OnFocus(bool hasFocus) override;
    void OnQuit() override;
    void OnAdsMode(std::string_view mode) override;
    void OnOpenWindow(const std::string& name) override;

private:
    // One line of actions, small: a browser keeps a hundred thousand of them.
    struct Entry {
        enum class Kind : std::uint8_t { Input, Frames, FocusLost, FocusGained, Quit, Ads, Open, Screen };
        Kind kind = Kind::Frames;
        engine::InputEvent input;   // Input
        std::uint32_t count = 0;    // Frames: how many; Ads, Open, Screen: index into `texts`
        float step = 0.0f;          // Frames
    };
    struct Anchor {
        std::uint64_t entry = 0;   // the first entry after it, counted from the session's first
        double playSeconds = 0.0;
        ReplayStart start;
    };

    void OnInput(const engine::InputEvent& event);
    void Add(const Entry& entry);
    void AddText(Entry::Kind kind, std::string text);
    void AnchorIfDue();
    void DropOld();
    std::string Line(const Entry& entry) const;

    game::GameSession& session;
    std::optional<Limits> limits;
    std::deque<Entry> entries;
    std::uint64_t dropped = 0;          // entries dropped from the front
    std::uint64_t afterFrame = 0;       // the entry after the last frame's, counted from the session's first
    std::deque<Anchor> anchors;         // the first is where the kept recording starts
    std::vector<std::string> texts;     // the ad modes and window names of Ads and Open lines
    double playSeconds = 0.0;
    bool mayMerge = false;              // the last entry may take the next frame or move (no anchor since)
    int screenWidth = 0;
    int screenHeight = 0;
    engine::Insets safeArea;
    float pixelRatio = 1.0f;
};

// The start of the session booted with `options`, as it stands now: seed, screen, ad mode, the device's
// language, the save the session started from and whether it may save.
ReplayStart ReplayStartOf(const game::GameSession& session, const app::CommandLine& options);

// The program's build: version, commit and native or web ("0.1-1a2b3c4d5e native").
std::string BuildId();

}  // namespace driver
