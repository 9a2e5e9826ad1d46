#pragma once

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
    std::string adsMode = "simulate";
    // A bot plays instead of a player (headless): its strategy, its report file and its look period in
    // game seconds; --seconds is then its limit (a game day when absent).
    std::optional<std::string> botStrategy;
    std::optional<std::filesystem::path> botReportPath;
    double botEverySeconds = 1.0;
    bool help = false;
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
