#pragma once

#include "app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/scene/Visibility.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One run of the game, whatever it runs in: the world, the assets, the save folder and the first scene.
// A backend boots it, steps it once per frame and quits it the way a player quitting would.
class GameSession {
public:
    // Hears what changes the game between frames other than the input feed: the frame's step (before the
    // frame runs), focus, quit, the local ad service's mode and a window opened by name. A recorder is one.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnFrame(float dt) = 0;
        virtual void OnFocus(bool hasFocus) = 0;
        virtual void OnQuit() = 0;
        virtual void OnAdsMode(std::string_view mode) = 0;
        virtual void OnOpenWindow(const std::string& name) = 0;
    };

    // Returns false after logging when the game cannot start (for example a missing assets folder).
    bool Boot(const app::CommandLine& options, const std::filesystem::path& executable);
    // Starts reading the first frame's largest asset, the current factory's template, on a thread of its own;
    // for a backend that has slow work of its own to do before the first frame (opening a window).
    void PreloadFirstFrameAssets() const;
    // One frame: the input that arrived since the last frame becomes this frame's, then the world steps.
    void Frame(float dt);
    void LoseFocus() { Focus(false); }
    void GainFocus() { Focus(true); }
    void Quit();
    // The local ad service's mode by name (simulate, grant, none); false, changing nothing, for another name.
    bool SetAdsMode(std::string_view mode);
    // Opens a window by its class name (a development aid of scripts).
    void OpenWindow(const std::string& name);
    // One listener at a time; null for none. It must outlive the session or be taken away first.
    void SetListener(Listener* heard) { listener = heard; }

    // The store as the save folder gave it at boot, before the game read or wrote a value (prefs.json's text),
    // or nothing when it held no value (a first start); and whether this copy may not save there.
    const std::optional<std::string>& StartingSave() const { return startingSave; }
    bool StartedReadOnly() const { return startedReadOnly; }

    engine::World& World() { return *world; }
    const std::filesystem::path& SaveDir() const { return saveDir; }
    // The state report with the session's own members (time, frame, start-up, log counts).
    nlohmann::json State() const;

    static constexpr const char* FIRST_SCENE = "Scenes/Main";
    // What a copy of the game that may not write its save folder (another copy holds it) shows the player.
    static constexpr const char* SAVES_OFF_NOTICE =
        "<size=28>This save is open in another\ncopy of Yolkworks: progress made\nhere is not saved.</size>";
    static constexpr float SAVES_OFF_NOTICE_SECONDS = 8.0f;

    // Wall-clock milliseconds from Boot to the end of the first frame, which runs the whole start-up.
    double FirstFrameMilliseconds() const { return firstFrameMs; }
    std::chrono::steady_clock::time_point BootTime() const { return bootBegin; }

private:
    // Once, as soon as the store knows: at start, or at the first save when another copy made the folder first.
    void TellIfSavesAreOff();
    void RememberStartingSave();
    void Focus(bool hasFocus);

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Visibility> visibility;   // after the world: it goes first
    std::chrono::steady_clock::time_point bootBegin;
    double firstFrameMs = 0.0;
    std::filesystem::path saveDir;
    bool quit = false;
    bool toldSavesOff = false;
    Listener* listener = nullptr;
    std::optional<std::string> startingSave;
    bool startedReadOnly = false;
};

}  // namespace game
