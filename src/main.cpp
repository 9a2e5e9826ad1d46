// Yolkworks: command line, backend choice and the frame loop.

#include "app/CommandLine.h"
#include "app/SaveScheduler.h"
#include <nlohmann/json.hpp>
#include "ads/LocalAdService.h"
#include "driver/Bot.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "game/GameSession.h"
#ifdef YOLK_HAS_PLATFORM
#include "engine/backend/Screenshot.h"
#include "engine/backend/Window.h"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;

bool WriteState(const game::GameSession& session, const std::filesystem::path& path,
                nlohmann::json window = nullptr)
{
    nlohmann::json state = session.State();
    if (!window.is_null())
        state["window"] = std::move(window);
    if (!engine::FileOps::WriteWhole(path, state.dump(2) + '\n')) {
        engine::LogError("Could not write the state file " + path.string() + ": " + engine::FileOps::LastError());
        return false;
    }
    return true;
}

#ifdef YOLK_HAS_PLATFORM
double PercentileMs(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

// What the window measured, as the player saw it: frames shown, their work time, and the first picture from
// the start of the game.
nlohmann::json WindowState(const game::GameSession& session, const engine::WindowStats& stats)
{
    nlohmann::json window = {{"frames", stats.frameMs.size()},
                             {"frameMsMedian", PercentileMs(stats.frameMs, 0.5)},
                             {"frameMsP95", PercentileMs(stats.frameMs, 0.95)}};
    window["firstPictureMs"] =
        stats.firstPicture ? std::chrono::duration<double, std::milli>(*stats.firstPicture - session.BootTime()).count()
                           : -1.0;
    return window;
}
#endif

// The frame as it stands, at the reference size, into a PNG.
bool TakeScreenshot(const std::filesystem::path& png)
{
#ifdef YOLK_HAS_PLATFORM
    return engine::RenderToPng(png, 750, 1334);
#else
    engine::LogError("This build has no renderer; no screenshot written to " + png.string());
    return false;
#endif
}

// The game in its window until the player closes it (or --seconds pass): real frame times, real input.
int RunWindowed(game::GameSession& session, const app::CommandLine& options)
{
#ifdef YOLK_HAS_PLATFORM
    // A frame shown to the player must not wait for the disk; a headless run has no such frame, and its saves
    // stay in step with its game time.
    app::SaveScheduler::SetDefaultWriting(app::SaveScheduler::Writing::OffTheFrame);
    engine::WindowOptions window;
    window.seconds = options.seconds;
    engine::WindowStats stats;
    stats.frameMs.reserve(1 << 16);
    // Read while the window and its OpenGL context come up, a hundred milliseconds on a software renderer.
    session.PreloadFirstFrameAssets();
    const int rc = engine::RunWindow(
        window, [&](float dt) { session.Frame(dt); },
        [&](bool hasFocus) { hasFocus ? session.GainFocus() : session.LoseFocus(); }, [&] { session.Quit(); },
        &stats);
    if (rc != 0)
        return rc;
    if (options.statePath && !WriteState(session, *options.statePath, WindowState(session, stats)))
        return 1;
    if (options.screenshotPath)
        return TakeScreenshot(*options.screenshotPath) ? 0 : 1;
    return rc;
#else
    (void)session;
    (void)options;
    engine::LogError("This build has no window; run with --headless");
    return 1;
#endif
}

// Runs the game at a fixed step as fast as the machine allows: the script's actions first, then the frames
// left until --seconds; then quits as a player would.
int RunHeadless(game::GameSession& session, const app::CommandLine& options, const driver::ScriptParse& script)
{
    const bool scripted = options.scriptPath.has_value();
    const double seconds = options.seconds.value_or(scripted ? 0.0 : 10.0);
    const auto begin = std::chrono::steady_clock::now();
    bool running = driver::ScriptRunner(session, FIXED_STEP).Run(script.actions);
    bool botReported = true;
    if (running && options.botStrategy) {
        botReported = driver::PlayBot(session, options, FIXED_STEP);
        running = false;   // the bot plays to its own end: everything bought, or its limit
    }
    const long target = std::lround(seconds / FIXED_STEP);
    while (running && session.World().Clock().frameCount < target)
        session.Frame(FIXED_STEP);
    const bool shot = !options.screenshotPath || TakeScreenshot(*options.screenshotPath);
    session.Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    if (options.statePath && !WriteState(session, *options.statePath))
        return 1;
    if (!shot || !botReported)
        return 1;
    if (options.statePath)
        return 0;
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
    const app::CommandLine& options = parsed.options;
    // A bad script stops the run before the first frame.
    driver::ScriptParse script;
    if (options.scriptPath) {
        script = driver::LoadScript(*options.scriptPath);
        if (!script.error.empty()) {
            std::cerr << "yolkworks: " << options.scriptPath->string() << " " << script.error << "\n";
            return 2;
        }
    }
    game::GameSession session;
    if (!session.Boot(options, argv[0]))
        return 2;
    ads::LocalAdService::ParseMode(options.adsMode, ads::LocalAdService::Instance().mode);
    // Scripts and bots drive the fixed-step headless game only.
    if (!options.headless && !options.scriptPath && !options.botStrategy)
        return RunWindowed(session, options);
    return RunHeadless(session, options, script);
}
