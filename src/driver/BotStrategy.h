#pragma once

#include "driver/BotScreen.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace driver {

// What a strategy decided at one look: buy `buy` now, or wait; a wait while something is affordable names the
// dearer offer it saves for in `savingFor`.
struct BotDecision {
    std::optional<BotOffer> buy;
    std::string savingFor;
};

// How a bot chooses its purchases, from what it sees on the screen and what its past purchases did.
class BotStrategy {
public:
    virtual ~BotStrategy() = default;
    virtual BotDecision Decide(const BotScreen& screen) const = 0;
    // After each purchase, the game's income figure of the factory just before and just after it.
    virtual void Bought(const BotOffer& offer, double incomeBefore, double incomeAfter);
    // False for a player who never buys anything.
    virtual bool Buys() const { return true; }
};

// The strategies by name: "cheapest", "payback", "collect"; null for any other name.
std::unique_ptr<BotStrategy> MakeStrategy(std::string_view name);

// The cheapest offer in sight, whenever it is affordable; otherwise it waits for it.
class CheapestFirst : public BotStrategy {
public:
    BotDecision Decide(const BotScreen& screen) const override;
};

// The offer that pays for itself soonest: its price over the income it adds. The income an offer adds is
// measured, as a player would, from the game's income figure just before and after buying: the share it
// added last time (the same offer's last level, else the last offer of its kind) times today's income.
// While the best offer is not affordable, an affordable one that pays back before the best could be
// bought is taken instead; otherwise the bot saves for the best.
class PaybackFirst : public BotStrategy {
public:
    BotDecision Decide(const BotScreen& screen) const override;
    void Bought(const BotOffer& offer, double incomeBefore, double incomeAfter) override;
    // Seconds of the current income the offer takes to pay back its price.
    double PaybackSeconds(const BotOffer& offer, const BotScreen& screen) const;

    // A kind never bought is taken to add a tenth of the income, so every kind gets tried.
    static constexpr double UNTRIED_SHARE = 0.1;
    // One that added nothing last time (an attribute that is not the bottleneck yet) is taken to add a
    // two-hundredth: still bought when it is cheap, which measures it again.
    static constexpr double LEAST_SHARE = 0.005;

private:
    double AddedShare(const BotOffer& offer) const;

    std::map<std::string, double> shareByOffer;   // by BotOffer::Key()
    std::map<std::string, double> shareByKind;    // by BotOffer::type
};

// An idle player: taps Collect and buys nothing.
class CollectOnly : public BotStrategy {
public:
    BotDecision Decide(const BotScreen&) const override { return {}; }
    bool Buys() const override { return false; }
};

}  // namespace driver
