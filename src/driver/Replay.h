#pragma once

#include "engine/core/Platform.h"

#include "driver/Script.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace driver {

// What a replay's game starts from: everything besides the input that the recorded game depended on.
struct ReplayStart {
    std::string build;                 // the program that recorded it: version, commit, native or web
    std::uint64_t seed = 1;
    int screenWidth = 750;             // drawable pixels when the game booted; changes follow as `screen` lines
    int screenHeight = 1334;
    engine::Insets safeArea;           // the screen's unsafe margins and pixels per point at boot
    float pixelRatio = 1.0f;
    std::string adsMode = "simulate";
    int language = 42;                 // the device's language (engine::SystemLanguage), for a save without one
    bool readOnly = false;             // another copy held the save folder: this one saved nothing
    // prefs.json's text as the store held it at boot, on one line; nothing for a first start.
    std::optional<std::string> save;
    // Where the recording begins in the recorded session: 0 and 0 from its boot. A browser keeps the last
    // half hour only; a recording whose beginning was dropped starts later, from a snapshot of the save.
    double time = 0.0;
    long frame = 0;

    bool MidSession() const { return frame > 0; }
};

// A replay file: the script format, with a header before the actions and the final state after them.
//   replay 1
//   build 0.1-1a2b3c4d5e native
//   seed 7
//   screen 750 1334
//   ads simulate
//   language 10
//   saves on
//   start 0 0
//   save {"int":{...},"float":{...},"string":{...}}      or: save none
//   ...actions, one a line (frames, mouse, touch, cancel, focus, ads, open, screen, quit)...
//   end
//   digest 9f2c44e1d0b3a871
//   state {...the compared members of the final --state...}
// A recording cut short (a crash, a kill) has no end: it still plays, with nothing to check.
struct ReplayFile {
    ReplayStart start;
    std::vector<ScriptAction> actions;
    std::optional<std::string> digest;
    std::optional<nlohmann::json> state;
};

struct ReplayParse {
    ReplayFile replay;
    std::string error;   // "line N: ..." when the file is bad
};

ReplayParse ParseReplay(const std::string& text);
// Reads at most MAX_REPLAY_BYTES of a regular file.
ReplayParse LoadReplay(const std::filesystem::path& file);
constexpr std::uintmax_t MAX_REPLAY_BYTES = std::uintmax_t{64} << 20;

// The header lines of a replay file, each ending in a line break.
std::string FormatStart(const ReplayStart& start);
// The trailer: "end", the digest and the compared state.
std::string FormatEnd(const nlohmann::json& comparableState);

// The members of a --state report that a replay must reproduce: the report without what measures the machine
// or says how the run was driven rather than what the game did. Left out: every timing member (any name
// ending in "Ms" or starting with "frameMs", wallSeconds, wallTime), "log" (a window or a browser logs what a headless run never meets),
// "saveDir" (a replay plays in a folder of its own), "window" (a window's frames), "storage" (the browser's
// copies to IndexedDB), and in "saves" "toDisk" and "offTheFrame" (how the writes were carried out: a second
// copy writes nothing, a window writes on a thread of its own). The game's decisions to save stay.
nlohmann::json ComparableState(nlohmann::json state);
// 16 hexadecimal digits of the compact JSON text (FNV-1a, 64 bits).
std::string StateDigest(const nlohmann::json& comparable);

// The JSON pointers of the members where the two differ, in the recorded state's order (keys sorted, arrays
// by index), at most `most` of them: a member on one side only counts, an array of another length differs
// at its first extra index. Empty when the two are equal.
std::vector<std::string> Differences(const nlohmann::json& recorded, const nlohmann::json& replayed, size_t most);

}  // namespace driver
