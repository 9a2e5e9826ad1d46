#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a test asked for on the command line.
struct CommandLine {
    bool headless = false;
    std::optional<double> seconds;     // game seconds to run; a window runs until closed when absent
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> statePath;
    std::optional<std::filesystem::path> screenshotPath;
    std::optional<std::filesystem::path> scriptPath;
    // Writes the session as a replay file at its end.
    std::optional<std::filesystem::path> recordPath;
    // Plays a replay file from its own start (seed, save, screen) and checks its final state.
    std::optional<std::filesystem::path> replayPath;
    std::string adsMode = "simulate";
    // A bot plays instead of a player (headless): its strategy, its report file and its look period in
    // game seconds; --seconds is then its limit (a game day when absent).
    std::optional<std::string> botStrategy;
    std::optional<std::filesystem::path> botReportPath;
    double botEverySeconds = 1.0;
    bool help = false;
    // --size WxH: the screen in pixels, to try a phone's or a window's shape (the headless screen and its
    // screenshots; the window's first size). 750 x 1334 when absent.
    std::optional<std::array<int, 2>> size;
    // --safe-area T,R,B,L: the pixels a notch or a system bar covers at each edge, as a phone reports them.
    std::optional<std::array<float, 4>> safeArea;
};

struct ParseResult {
    CommandLine options;
    std::string error;   // empty when the line parsed
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The save folder: `--save-dir`, else $XDG_DATA_HOME/yolkworks, else ~/.local/share/yolkworks.
// An XDG_DATA_HOME that is set but empty counts as unset.
std::filesystem::path ResolveSaveDir(const std::optional<std::filesystem::path>& requested, const char* xdgDataHome,
                                     const char* home);

}  // namespace app
