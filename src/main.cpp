// Yolkworks: command line, backend choice and the frame loop.

#include "app/CommandLine.h"
#include <nlohmann/json.hpp>
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;

bool WriteState(const app::GameSession& session, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::trunc);
    out << session.State().dump(2) << '\n';
    out.close();
    if (!out) {
        engine::LogError("Could not write the state file " + path.string());
        return false;
    }
    return true;
}

// Runs the game at a fixed step as fast as the machine allows, then quits as a player would.
int RunHeadless(app::GameSession& session, const app::CommandLine& options)
{
    const double seconds = options.seconds.value_or(10.0);
    const long frames = std::lround(seconds / FIXED_STEP);
    const auto begin = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i)
        session.Frame(FIXED_STEP);
    session.Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    if (options.statePath)
        return WriteState(session, *options.statePath) ? 0 : 1;
    const auto& clock = session.World().Clock();
    std::printf("game time %.2f s, %ld frames, wall time %.3f s; saved %d time(s) to %s\n", clock.time,
                clock.frameCount, wall, engine::PlayerPrefs::SaveCount(),
                (session.SaveDir() / "prefs.json").string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "yolkworks: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    app::GameSession session;
    if (!session.Boot(parsed.options, argv[0]))
        return 2;
    if (!parsed.options.headless)
        std::cerr << "yolkworks: the game window arrives with the rendering work; running headless.\n";
    return RunHeadless(session, parsed.options);
}
