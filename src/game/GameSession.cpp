/*
 * Runs one game from boot to quit. Boot prepares the assets, random seed, save store and component
 * types, then makes the world and loads the first scene into it; Frame, Focus and Quit then drive
 * that world. The listener is told of each event before the game acts on it, so a recorder notes
 * the cause ahead of its effects.
 */
#include "game/GameSession.h"

#include "app/LocalSave.h"
#include "app/StateReport.h"
#include "ads/LocalAdService.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsText.h"
#include "engine/io/Template.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleEffect.h"
#include "game/GameComponents.h"
#include "game/Launch.h"
#include "model/FactoryMgr.h"
#include "scene/FactoryViewMgr.h"
#include "ui/TolvMsgTipWindow.h"
#include "ui/WindowMgr.h"

#include <cstdlib>

namespace game {

// The order matters: the scene load needs the asset root, the registered component types and a
// current world, and start-up code may read the store. If the assets folder is missing, no world
// exists, so nothing that uses the world may be called after that false.
bool GameSession::Boot(const app::CommandLine& options, const std::filesystem::path& executable)
{
    bootBegin = std::chrono::steady_clock::now();
    const auto assets = options.assetsDir ? *options.assetsDir : engine::Assets::DefaultRoot(executable);
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::is_directory(assets, ec)) {
        engine::LogError("Assets folder not found: " + assets.string() + " (pass --assets DIR)");
        return false;
    }
    engine::Assets::SetRoot(assets);
    // Seeded before the scene loads, so that random draws made during loading already follow the
    // seed.
    engine::Random::Seed(options.seed);
    engine::ParticleEffect::RestartSeeds();
    saveDir = app::ResolveSaveDir(options.saveDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    engine::PlayerPrefs::Open(saveDir);
    RememberStartingSave();

    // A headless run draws no frames: animators pose their parts only when something reads where they are.
    engine::Animator::SetPoseOnDemand(options.headless);
    RegisterGameComponents();
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    visibility = std::make_unique<engine::Visibility>(*world);
    // The world gets a bare pointer and the session keeps ownership.
    world->AddSystem(visibility.get());
    if (engine::Template::LoadScene(FIRST_SCENE).empty()) {
        engine::LogError(std::string("The first scene ") + FIRST_SCENE + " is missing from " + assets.string());
        return false;
    }
    return true;
}

void GameSession::RememberStartingSave()
{
    // Taken before the scene loads: start-up writes defaults into the store (the language, for one).
    const std::string text = engine::PlayerPrefs::ToJsonText();
    // An empty store still has a text, so the comparison is with the text of no values, not with
    // an empty string.
    startingSave = text == engine::PrefsText::Format({}) ? std::nullopt : std::optional<std::string>(text);
    startedReadOnly = !engine::PlayerPrefs::ReadOnlyReason().empty();
}

void GameSession::PreloadFirstFrameAssets() const
{
    // The path the factory view's pool asks for; a saved factory that does not exist only wastes the read.
    const int factory = app::LocalSave::GetInt(model::FactoryMgr::CURRENT_FACTORY_ID_KEY, 1);
    engine::Assets::Preload(scene::FactoryViewMgr::TemplatePath(factory));
}

void GameSession::Frame(float dt)
{
    if (listener)
        listener->OnFrame(dt);
    // Must come before Step, so that the world sees the input gathered since the last frame in
    // this one.
    engine::InputFeed::BeginFrame();
    world->Step(dt);
    // True only after the first step, so the start-up time is measured and logged once.
    if (world->Clock().frameCount == 1) {
        firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bootBegin).count();
        engine::LogInfo("Start-up to the first frame: " + std::to_string(firstFrameMs) + " ms");
    }
    TellIfSavesAreOff();
}

void GameSession::TellIfSavesAreOff()
{
    // After the frame: the first frame's switch to the main state closes every window opened before it.
    if (toldSavesOff || engine::PlayerPrefs::ReadOnlyReason().empty())
        return;
    // Set before the tip is shown, so later frames do not repeat it.
    toldSavesOff = true;
    ui::TolvMsgTipWindow::ShowTip(SAVES_OFF_NOTICE, {}, SAVES_OFF_NOTICE_SECONDS);
}

void GameSession::Focus(bool hasFocus)
{
    if (listener)
        listener->OnFocus(hasFocus);
    world->SendApplicationFocus(hasFocus);
}

void GameSession::Quit()
{
    if (quit)
        return;
    // Set before anyone is told, so a Quit called from within the listener or the world's handlers
    // returns at once.
    quit = true;
    if (listener)
        listener->OnQuit();
    world->SendApplicationQuit();
}

bool GameSession::SetAdsMode(std::string_view mode)
{
    // ParseMode writes straight into the service's mode, and the listener hears only of names it
    // accepted.
    if (!ads::LocalAdService::ParseMode(mode, ads::LocalAdService::Instance().mode))
        return false;
    if (listener)
        listener->OnAdsMode(mode);
    return true;
}

void GameSession::OpenWindow(const std::string& name)
{
    if (listener)
        listener->OnOpenWindow(name);
    ui::WindowMgr::Instance().OpenWindow(name);
}

nlohmann::json GameSession::State() const
{
    // The contributors' report is the base and the session's own entries are written over it, so a
    // contributor using a key such as "time" or "log" would lose its value.
    nlohmann::json state = app::StateReport::Build();
    const auto& clock = world->Clock();
    state["time"] = clock.time;
    state["frame"] = clock.frameCount;
    // Without a Launch the "startupMs" entry is left out altogether, so readers must allow for its
    // absence.
    if (const Launch* launch = Launch::InstanceOrNull())
        state["startupMs"] = launch->StartupMilliseconds();
    state["firstFrameMs"] = firstFrameMs;
    state["saveDir"] = saveDir.string();
    state["log"] = {{"warnings", engine::Log::Count(engine::LogLevel::Warning)},
                    {"errors", engine::Log::Count(engine::LogLevel::Error)}};
    return state;
}

}  // namespace game
