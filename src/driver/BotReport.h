#pragma once

#include "driver/BotScreen.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace driver {

// One purchase as the bot saw it happen: the gold before it (never less than the price) and the game's income
// figure of the factory just before and after.
struct BotPurchase {
    double time = 0.0;
    BotOffer offer;
    int level = 0;   // an upgrade's level after the purchase; 0 for a machine
    double goldBefore = 0.0;
    double goldAfter = 0.0;
    double incomeBefore = 0.0;
    double incomeAfter = 0.0;
    bool byAd = false;   // a free level for watching an advertisement
};

// The screen after the bot acted at one look: what it could spend, what was cheapest in sight, and what it
// was saving for while something cheaper was affordable.
struct BotSample {
    double time = 0.0;
    double gold = 0.0;
    double coin = 0.0;
    double income = 0.0;
    double factoryIncome = 0.0;
    std::optional<double> cheapest;   // none when nothing is in sight
    std::string savingFor;
    double savingForPrice = 0.0;
    int machinesBought = 0;
    int levelsLeft = 0;
};

struct BotNote {
    double time = 0.0;
    std::string what;
};

// Everything a bot run leaves behind, and its JSON: the purchases, samples, flying bonuses taken, failures,
// milestones, idle gaps between purchases and the script of every action taken (which `--script` replays).
struct BotReport {
    std::string strategy;
    std::string ads;
    std::uint64_t seed = 0;
    double everySeconds = 0.0;
    double limitSeconds = 0.0;
    double endTime = 0.0;
    std::optional<double> fullyBuiltTime;        // every machine bought
    std::optional<double> everythingBoughtTime;  // every machine and every level: the run is complete
    int looks = 0;
    std::vector<BotPurchase> purchases;
    std::vector<BotSample> samples;
    std::vector<BotNote> rewards;    // flying bonuses taken, by their title
    std::vector<BotNote> failures;   // actions that did not do what the screen promised
    std::vector<BotNote> missedPresses;   // purchases whose press opened a window instead (tried again)
    std::vector<std::string> script;
    BotScreen last;

    nlohmann::json Milestones() const;
    nlohmann::json ToJson() const;
};

// The milestones a run is judged by, in order: the first processing machine, each product line, the fully
// built factory and everything bought.
const std::vector<std::string>& MilestoneNames();
constexpr const char* FULLY_BUILT = "fully built";
constexpr const char* EVERYTHING_BOUGHT = "everything bought";

}  // namespace driver
