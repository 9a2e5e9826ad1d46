#pragma once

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

// A fresh, empty folder for one test, removed by the caller's TempFolder.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }
    std::string Quoted(const std::string& child = "") const;

private:
    std::filesystem::path path;
};

nlohmann::json ReadJson(const std::filesystem::path& file);

}  // namespace driver_test
