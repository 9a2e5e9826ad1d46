#pragma once

#include "driver/BotReport.h"
#include "driver/BotScreen.h"
#include "driver/BotStrategy.h"
#include "driver/ScriptRunner.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace app {
struct CommandLine;
}
namespace game {
class GameSession;
}

namespace driver {

struct BotOptions {
    std::string strategy = "cheapest";
    std::string ads = "grant";    // the local ad service's mode: grant, none or simulate
    double everySeconds = 1.0;    // game time between two looks at the screen
    double limitSeconds = 3600.0;
    std::uint64_t seed = 1;       // recorded in the report only: the session is seeded already
};

// A player that plays through the script runner only: every `everySeconds` it reads the state report (what a
// player sees), then presses what a player would press, each press one script line ("click PATH") run by the
// same runner as --script and kept in the report, so the script replays the run frame for frame.
// At each look it closes what pops up, takes the flying bonus when advertisements are watched, taps Collect
// when a purchase needs the coin (and every COLLECT_SECONDS anyway), and buys what its strategy picks: a
// machine through its buy button, a level through the machine's "UP" hint, the window's row and its close
// button. It stops when everything is bought or at the limit.
class Bot {
public:
    // An unknown strategy (the command line refuses one) plays nothing and leaves a failure in the report.
    Bot(game::GameSession& session, float frameStep, const BotOptions& options);

    void Play();
    const BotReport& Report() const { return report; }

    // A player's pace between two presses; longer than any window's opening animation (0.25 s), which
    // would otherwise take the press on its empty area and close.
    static constexpr double PRESS_GAP_SECONDS = 0.3;
    static constexpr double COLLECT_SECONDS = 30.0;
    static constexpr double SAMPLE_SECONDS = 10.0;
    // A look's presses end here even if there is more to do; the next look goes on.
    static constexpr int MAX_PRESSES_PER_LOOK = 40;
    // An advertisement's free level that has not come after this long is a failure.
    static constexpr double FREE_LEVEL_SECONDS = 10.0;

private:
    // What the bot keeps between the presses of one look.
    struct Turn {
        std::set<std::string> skipped;   // offers that could not be bought at this look
        std::string savingFor;
        int presses = 0;
    };
    // A free level asked for with an advertisement, and the screen at the press.
    struct PendingFreeLevel {
        BotOffer offer;
        BotScreen before;
    };

    BotScreen Look() const;
    double Time(long frame) const { return static_cast<double>(frame) / framesPerSecond; }
    void Press(const std::string& line);
    void Wait(long frames);
    void FlushWait();
    void Fail(const std::string& what);

    void Act(BotScreen screen);
    bool ActOnce(const BotScreen& screen, Turn& turn);
    bool DismissPopup(const BotScreen& screen);
    bool TakeFlyingBonus(const BotScreen& screen);
    bool TakeFreeLevel(const BotScreen& screen);
    void CheckFreeLevel(const BotScreen& screen);
    bool Collect(const BotScreen& screen);
    bool CloseUpgradeWindow(const BotScreen& screen);
    bool Buy(const BotScreen& screen, const BotOffer& offer, Turn& turn);
    bool BuyMachine(const BotScreen& screen, const BotOffer& offer, Turn& turn);
    bool BuyLevel(const BotScreen& screen, const BotOffer& offer, Turn& turn);
    // Records the purchase when `after` shows it; false (and a failure) when it does not.
    bool RecordPurchase(const BotScreen& before, const BotScreen& after, const BotOffer& offer, bool byAd);
    void Sample(const BotScreen& screen, const Turn& turn);
    bool AdsWatched() const { return options.ads != "none"; }

    game::GameSession& session;
    ScriptRunner runner;
    float step;
    double framesPerSecond;
    BotOptions options;
    std::unique_ptr<BotStrategy> strategy;
    BotReport report;
    long waitingFrames = 0;   // frames waited and not yet written as a script line
    long lastCollectFrame = 0;
    long nextSampleFrame = 0;
    std::string windowOwner;   // the owner whose upgrade window the bot opened, while it is open
    std::optional<PendingFreeLevel> pendingFreeLevel;
    std::set<std::string> unclosable;   // popups already reported as having no closing button
};

// Plays the bot the command line asks for (--bot, --bot-every, --ads, --seconds as its limit) and writes its
// report to --bot-report, or a summary line to standard output; false when the report could not be written.
bool PlayBot(game::GameSession& session, const app::CommandLine& options, float frameStep);

}  // namespace driver
