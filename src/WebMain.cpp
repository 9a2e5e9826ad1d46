// Yolkworks in the browser: the page (web/index.html) loads this program with the assets; main opens the save
// folder kept in IndexedDB, then the game boots and the browser's animation frames drive it. The page's test
// driver calls the exported yolk_* functions (web/page.js wraps them as window.yolkworks).

#include "app/CommandLine.h"
#include "app/ProblemReport.h"
#include "driver/Recorder.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "engine/backend/WebBackend.h"
#include "engine/backend/WebExchange.h"
#include "engine/backend/WebStorage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SaveSync.h"
#include "engine/io/TextExchange.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using driver::FIXED_STEP;   // scripts run at the headless driver's step
constexpr const char* SAVE_FOLDER = "/save";
constexpr const char* READ_ONLY_NOTICE =
    "Yolkworks is already open in another tab, which keeps the save: progress made here is not saved. "
    "Close the other tab and reload this one to play here.";

std::unique_ptr<game::GameSession> session;
std::unique_ptr<engine::SaveSync> saveSync;
// The session's recording, always on: at least its last half hour of play, for a report of a problem.
std::unique_ptr<driver::Recorder> recorder;
bool ownsSave = false;
bool running = false;
bool reloadWanted = false;   // an imported save waits for the page to start again
std::string reply;   // the text the last yolk_* call handed to the page; valid until the next call

// What the page's address asks for: "?seed=7&ads=grant".
EM_JS(char*, PageQuery, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : stringToNewUTF8(value);
});

std::string QueryValue(const char* name, const std::string& fallback)
{
    char* value = PageQuery(name);
    if (!value)
        return fallback;
    std::string text(value);
    free(value);
    return text;
}

EM_JS(void, TellPageReady, (int ok), {
    if (Module.onGameReady)
        Module.onGameReady(!!ok);
});

app::CommandLine BrowserOptions()
{
    app::CommandLine options;
    options.assetsDir = "/assets";
    options.saveDir = SAVE_FOLDER;
    // The address is anyone's to type: a seed that is no number is said so, and the default stays.
    const std::string seed = QueryValue("seed", "1");
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);
    if (error != std::errc() || end != seed.data() + seed.size()) {
        engine::LogWarning("The page's ?seed=" + seed + " is no whole number; the game runs with seed 1");
        options.seed = 1;
    }
    options.adsMode = QueryValue("ads", "simulate");
    return options;
}

EM_JS(void, ReloadSoon, (int milliseconds), {
    setTimeout(function() { location.reload(); }, milliseconds);
});

// An imported save is played by a fresh start of the page, once IndexedDB holds it: the running game's
// managers keep the progress they read at their start. The player has a moment to read the message first.
void ReloadIfDurable()
{
    if (!reloadWanted || saveSync->Copying() || saveSync->DurableSaves() < saveSync->CommittedSaves())
        return;
    reloadWanted = false;
    ReloadSoon(1500);
}

// The player hears of a save that did not reach IndexedDB, and of the next one that did.
void CopyFinished(bool ok, const std::string& error)
{
    const bool wasFailing = saveSync->FailedCopies() > 0 && saveSync->DurableSaves() < saveSync->CommittedSaves();
    saveSync->Finished(ok, error);
    if (!ok && reloadWanted)
        // The store saves nothing more after an import, so no later save would carry it: say so plainly.
        engine::ShowPageNotice("The imported save could not be kept in this browser (" + error +
                               "). Reload the page and import it again.");
    else if (!ok)
        engine::ShowPageNotice("The game could not be saved in this browser (" + error +
                               "). It tries again at the next save; until then, progress lasts while this page is open.");
    else if (wasFailing && saveSync->DurableSaves() == saveSync->CommittedSaves())
        engine::ShowPageNotice("");
    ReloadIfDurable();
}

void WatchSaves()
{
    saveSync = std::make_unique<engine::SaveSync>([] { engine::CopySaveFolderToIndexedDb(CopyFinished); });
    engine::PlayerPrefs::SaveHooks hooks;
    hooks.mayWrite = [] { return ownsSave; };
    hooks.readOnlyReason = "another tab of the game owns the save";
    hooks.committed = [] { saveSync->Committed(); };
    engine::PlayerPrefs::SetSaveHooks(std::move(hooks));
}

std::string ReplayText() { return recorder && session ? recorder->Text(session->State()) : std::string(); }

// "Report a problem": the replay downloads as a file for the player to attach; it is never sent.
class BrowserProblemReport : public app::ProblemReportHooks {
public:
    bool CanReport() const override { return recorder != nullptr; }
    void Report() override
    {
        if (!recorder)
            return;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char name[64];
        std::strftime(name, sizeof name, "yolkworks-%Y%m%d-%H%M%S.replay", &local);
        engine::OfferDownload(name, ReplayText());
    }
};
BrowserProblemReport problemReport;

void Boot(bool owns, const std::string& loadError)
{
    ownsSave = owns;
    if (!loadError.empty()) {
        engine::LogError("The saved progress could not be read from IndexedDB (" + loadError +
                         "); the game starts from what it has");
        engine::ShowPageNotice("The saved progress could not be read in this browser (" + loadError + ").");
    }
    if (!ownsSave)
        engine::ShowPageNotice(READ_ONLY_NOTICE);
    WatchSaves();
    engine::OfferBrowserExchange();
    engine::PlatformExchange().restart = [] {
        reloadWanted = true;
        ReloadIfDurable();
    };
    const app::CommandLine options = BrowserOptions();
    session = std::make_unique<game::GameSession>();
    if (!session->Boot(options, "/yolkworks")) {
        TellPageReady(0);
        return;
    }
    session->SetAdsMode(options.adsMode);
    recorder = std::make_unique<driver::Recorder>(*session, driver::ReplayStartOf(*session, options),
                                                  driver::Recorder::Limits{});
    app::ProblemReportSlot::Install(&problemReport);
    running = engine::StartBrowserLoop({[](float dt) { session->Frame(dt); },
                                        [](bool hasFocus) { hasFocus ? session->GainFocus() : session->LoseFocus(); }});
    TellPageReady(running ? 1 : 0);
}

nlohmann::json StorageState()
{
    return {{"ownsSave", ownsSave},
            {"commits", saveSync ? saveSync->CommittedSaves() : 0},
            {"durableSaves", saveSync ? saveSync->DurableSaves() : 0},
            {"copies", saveSync ? saveSync->Copies() : 0},
            {"copying", saveSync && saveSync->Copying()},
            {"failedCopies", saveSync ? saveSync->FailedCopies() : 0},
            {"lastError", saveSync ? saveSync->LastError() : ""}};
}

}  // namespace

int main()
{
    engine::OpenBrowserSaveFolder(SAVE_FOLDER, Boot);
    return 0;   // the runtime stays: the storage's callback boots the game
}

extern "C" {

// The same JSON as the desktop's --state, with "storage" telling how the browser's saves stand.
EMSCRIPTEN_KEEPALIVE const char* yolk_state()
{
    if (!session) {
        reply = "null";
        return reply.c_str();
    }
    nlohmann::json state = session->State();
    state["storage"] = StorageState();
    reply = state.dump();
    return reply.c_str();
}

// Plays script lines at the headless driver's fixed step, at once; returns "" or the parse error.
EMSCRIPTEN_KEEPALIVE const char* yolk_run(const char* lines)
{
    const driver::ScriptParse script = driver::ParseScript(lines ? lines : "");
    if (!script.error.empty()) {
        reply = script.error;
        return reply.c_str();
    }
    reply.clear();
    if (!session || !running) {
        reply = "the game is not running";
        return reply.c_str();
    }
    if (!driver::ScriptRunner(*session, FIXED_STEP).Run(script.actions)) {
        running = false;
        engine::StopBrowserLoop();
    }
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void yolk_focus(int hasFocus)
{
    if (session && running)
        engine::BrowserFocusChanged(hasFocus != 0);
}

// Where the UI node at PATH (a script's node path) is on the canvas: {"x", "y", "width", "height"} in drawable
// pixels from the bottom left, or null when there is no such active node; tests press it with real events.
EMSCRIPTEN_KEEPALIVE const char* yolk_locate(const char* path)
{
    reply = "null";
    engine::Transform* node = session ? session->World().FindAnywhere(path ? path : "") : nullptr;
    if (!node || !node->gameObject->ActiveInHierarchy())
        return reply.c_str();
    if (const auto* rect = node->gameObject->GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->ScreenRect();
        reply = nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
    }
    return reply.c_str();
}

// The session's replay file so far (Replay.h), ending with the state as it stands; "" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* yolk_replay()
{
    reply = ReplayText();
    return reply.c_str();
}

// What the settings window's "Report a problem" does: the replay downloads as a file.
EMSCRIPTEN_KEEPALIVE void yolk_report_problem() { app::ProblemReport().Report(); }

EMSCRIPTEN_KEEPALIVE const char* yolk_frames()
{
    reply = engine::BrowserFrameTimes();
    return reply.c_str();
}

}
