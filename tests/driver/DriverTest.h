#pragma once

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace driver_test {

struct RunResult {
    int exitCode = -1;    // -1 when the game did not exit by itself (a signal ended it)
    int status = 0;       // the raw wait status, for how it ended
    std::string output;   // standard output and standard error together
};

// Runs the built yolkworks program with `args` (a shell-quoted argument text) and collects what it printed.
RunResult RunGame(const std::string& args);

using testing_support::TempFolder;

nlohmann::json ReadJson(const std::filesystem::path& file);

// Plays `script` headless from a save holding `prefs` for `seconds` with `seed` and returns the state at the
// end; the run must exit 0 and log no error.
nlohmann::json PlayFromSave(const std::string& prefs, const std::string& script, double seconds, int seed = 7);

}  // namespace driver_test
