// Yolkworks: command line, backend choice and the frame loop.

#include "app/CommandLine.h"
#include "app/SaveScheduler.h"
#include <nlohmann/json.hpp>
#include "driver/Bot.h"
#include "driver/Recorder.h"
#include "driver/Replay.h"
#include "driver/ReplayRun.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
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
#include <optional>

namespace {

using driver::FIXED_STEP;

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

// The screen of --size and --safe-area; the default 750 x 1334 screen has no unsafe margins.
void ApplyScreenShape(const app::CommandLine& options)
{
    if (options.size) {
        engine::Platform().screenWidth = (*options.size)[0];
        engine::Platform().screenHeight = (*options.size)[1];
    }
    if (options.safeArea) {
        const auto& [top, right, bottom, left] = *options.safeArea;
        engine::Platform().safeArea = {top, right, bottom, left};
    }
}

// The frame as it stands, at the --size (else the reference size), into a PNG.
bool TakeScreenshot(const std::filesystem::path& png, const app::CommandLine& options)
{
#ifdef YOLK_HAS_PLATFORM
    const auto [width, height] = options.size.value_or(std::array<int, 2>{750, 1334});
    return engine::RenderToPng(png, width, height);
#else
    (void)options;
    engine::LogError("This build has no renderer; no screenshot written to " + png.string());
    return false;
#endif
}

// The game in its window until the player closes it (or --seconds pass): real frame times, real input.
// A script plays first, at real speed, with the player's input held off; then the player plays on.
int RunWindowed(game::GameSession& session, const app::CommandLine& options, const driver::ScriptParse& script)
{
#ifdef YOLK_HAS_PLATFORM
    // A frame shown to the player must not wait for the disk; a headless run has no such frame, and its saves
    // stay in step with its game time.
    app::SaveScheduler::SetDefaultWriting(app::SaveScheduler::Writing::OffTheFrame);
    driver::ScriptRunner runner(session, FIXED_STEP);
    bool scripted = options.scriptPath.has_value();
    if (scripted)
        runner.Start(script.actions);
    engine::WindowOptions window;
    window.seconds = options.seconds;
    if (options.size) {
        window.referenceWidth = (*options.size)[0];
        window.referenceHeight = (*options.size)[1];
    }
    window.playerInput = [&] { return !scripted; };
    engine::WindowStats stats;
    stats.frameMs.reserve(1 << 16);
    // Read while the window and its OpenGL context come up, a hundred milliseconds on a software renderer.
    session.PreloadFirstFrameAssets();
    const auto frame = [&](float dt) {
        if (!scripted) {
            session.Frame(dt);
            return;
        }
        scripted = runner.PlayFor(dt);
        // A script that quits the game closes the window, as the player closing it would.
        if (!scripted && runner.Quitted())
            engine::CloseWindow();
    };
    const auto focus = [&](bool hasFocus) {
        if (!scripted)
            hasFocus ? session.GainFocus() : session.LoseFocus();
    };
    const int rc = engine::RunWindow(window, frame, focus, [&] { session.Quit(); }, &stats);
    if (rc != 0)
        return rc;
    if (options.statePath && !WriteState(session, *options.statePath, WindowState(session, stats)))
        return 1;
    if (options.screenshotPath)
        return TakeScreenshot(*options.screenshotPath, options) ? 0 : 1;
    return rc;
#else
    (void)session;
    (void)options;
    (void)script;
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
    const bool shot = !options.screenshotPath || TakeScreenshot(*options.screenshotPath, options);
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

// Plays a replay in a window at real speed, the player's input held off; false when the window closed first.
bool PlayReplayInWindow(game::GameSession& session, driver::ScriptRunner& runner)
{
#ifdef YOLK_HAS_PLATFORM
    app::SaveScheduler::SetDefaultWriting(app::SaveScheduler::Writing::OffTheFrame);
    engine::WindowOptions window;
    window.title = "Yolkworks (replay)";
    window.playerInput = [] { return false; };
    window.gameSetsScreen = true;
    session.PreloadFirstFrameAssets();
    bool ended = false;
    const auto frame = [&](float dt) {
        if (!runner.PlayFor(dt)) {
            ended = true;
            engine::CloseWindow();
        }
    };
    // The recording holds the session's focus changes and its quit; the window's own are not the game's.
    if (engine::RunWindow(window, frame, {}, {}) != 0)
        return false;
    if (!ended)
        std::printf("replay: the window closed before the replay's end; nothing was checked\n");
    return ended;
#else
    (void)session;
    (void)runner;
    engine::LogError("This build has no window; run the replay with --headless");
    return false;
#endif
}

// --replay: the recorded game from its own start in a fresh temporary save folder, its actions at the
// recorded steps, then the final state checked against the recording's.
int RunReplay(const app::CommandLine& given, const char* executable)
{
    const driver::ReplayParse parsed = driver::LoadReplay(*given.replayPath);
    if (!parsed.error.empty()) {
        std::cerr << "yolkworks: " << given.replayPath->string() << " " << parsed.error << "\n";
        return 2;
    }
    const driver::ReplayFile& replay = parsed.replay;
    driver::ReplayFolder folder;
    std::string error;
    if (!folder.Make(replay.start, error)) {
        engine::LogError(error);
        return 1;
    }
    const app::CommandLine options = driver::PrepareReplay(replay.start, given, folder.Path());
    game::GameSession session;
    if (!session.Boot(options, executable))
        return 2;
    session.SetAdsMode(options.adsMode);
    driver::ScriptRunner runner(session, FIXED_STEP);
    if (options.headless) {
        runner.Run(replay.actions);
    } else {
        runner.Start(replay.actions);
        if (!PlayReplayInWindow(session, runner))
            return 1;
    }
    // The state before the screenshot: drawing the frame must not touch what is compared.
    const nlohmann::json state = session.State();
    if (options.statePath && !WriteState(session, *options.statePath))
        return 1;
    // The picture at the screen the recording ended on.
    app::CommandLine shot = options;
    shot.size = std::array<int, 2>{engine::Platform().screenWidth, engine::Platform().screenHeight};
    if (options.screenshotPath && !TakeScreenshot(*options.screenshotPath, shot))
        return 1;
    return driver::CheckReplay(replay, state);
}

// The recording of the run that just ended, with its final state.
bool WriteRecording(const driver::Recorder& recorder, const game::GameSession& session,
                    const std::filesystem::path& path)
{
    if (!engine::FileOps::WriteWhole(path, recorder.Text(session.State()))) {
        engine::LogError("Could not write the replay file " + path.string() + ": " + engine::FileOps::LastError());
        return false;
    }
    return true;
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
    if (options.replayPath)
        return RunReplay(options, argv[0]);
    // A bad script stops the run before the first frame.
    driver::ScriptParse script;
    if (options.scriptPath) {
        script = driver::LoadScript(*options.scriptPath);
        if (!script.error.empty()) {
            std::cerr << "yolkworks: " << options.scriptPath->string() << " " << script.error << "\n";
            return 2;
        }
    }
    ApplyScreenShape(options);
    game::GameSession session;
    if (!session.Boot(options, argv[0]))
        return 2;
    session.SetAdsMode(options.adsMode);
    std::optional<driver::Recorder> recorder;
    if (options.recordPath)
        recorder.emplace(session, driver::ReplayStartOf(session, options));
    // A bot plays the fixed-step headless game only.
    const bool headless = options.headless || options.botStrategy.has_value();
    const int rc = headless ? RunHeadless(session, options, script) : RunWindowed(session, options, script);
    if (recorder && !WriteRecording(*recorder, session, *options.recordPath))
        return rc == 0 ? 1 : rc;
    return rc;
}
