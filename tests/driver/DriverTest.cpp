/*
 * Starts the built program through the shell, gathers its output and wait status, and parses the
 * state file it writes. PlayFromSave joins the two: it fills a temporary folder, runs the game on
 * it and reads the state while the folder is still in scope.
 */
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace driver_test {

RunResult RunGame(const std::string& args)
{
    // The quotes keep a program path with spaces in one word; args stays bare so that its own
    // quoting works.
    const std::string command = std::string("'") + YOLK_EXE + "' " + args + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = status;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(in, nullptr, false);
}

nlohmann::json PlayFromSave(const std::string& prefs, const std::string& script, double seconds, int seed)
{
    TempFolder save("play");
    std::ofstream(save.Path() / "prefs.json") << prefs;
    std::ofstream(save.Path() / "play.txt") << script;
    const auto r = RunGame("--headless --seconds " + std::to_string(seconds) + " --seed " + std::to_string(seed) +
                           " --script " + save.Quoted("play.txt") + " --save-dir " + save.Quoted() + " --state " +
                           save.Quoted("s.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    auto state = ReadJson(save.Path() / "s.json");
    EXPECT_EQ(state["log"]["errors"], 0) << r.output;
    return state;
}

}  // namespace driver_test
