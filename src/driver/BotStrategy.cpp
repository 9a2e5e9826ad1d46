/*
 * Chooses a bot's next purchase from the offers on its screen, through the strategies MakeStrategy
 * creates by name. CheapestFirst needs only the screen, while PaybackFirst also remembers what
 * share of income earlier purchases added. Its Bought has to run after a purchase, since Decide
 * ranks offers with PaybackSeconds, which takes its shares from those records.
 */
#include "driver/BotStrategy.h"

#include <algorithm>
#include <limits>

namespace driver {

void BotStrategy::Bought(const BotOffer&, double, double) {}

std::unique_ptr<BotStrategy> MakeStrategy(std::string_view name)
{
    if (name == "cheapest")
        return std::make_unique<CheapestFirst>();
    if (name == "payback")
        return std::make_unique<PaybackFirst>();
    if (name == "collect")
        return std::make_unique<CollectOnly>();
    return nullptr;
}

BotDecision CheapestFirst::Decide(const BotScreen& screen) const
{
    const BotOffer* cheapest = screen.Cheapest();
    if (cheapest && cheapest->price <= screen.gold)
        return {*cheapest, ""};
    return {};
}

double PaybackFirst::AddedShare(const BotOffer& offer) const
{
    double share = UNTRIED_SHARE;
    if (const auto same = shareByOffer.find(offer.Key()); same != shareByOffer.end())
        share = same->second;
    else if (const auto kind = shareByKind.find(offer.type); kind != shareByKind.end())
        share = kind->second;
    // The floor also covers a negative share, recorded when income fell across a purchase, so the
    // divisor in PaybackSeconds stays positive.
    return std::max(share, LEAST_SHARE);
}

double PaybackFirst::PaybackSeconds(const BotOffer& offer, const BotScreen& screen) const
{
    // Without this floor a zero income would divide by zero, and a free offer would give 0/0.
    const double income = std::max(screen.factoryIncome, std::numeric_limits<double>::min());
    return offer.price / (AddedShare(offer) * income);
}

void PaybackFirst::Bought(const BotOffer& offer, double incomeBefore, double incomeAfter)
{
    // A share, not an amount: it stays true when a boost doubles both figures or the income grows later.
    const double share = incomeBefore > 0.0 ? incomeAfter / incomeBefore - 1.0 : UNTRIED_SHARE;
    shareByOffer[offer.Key()] = share;
    shareByKind[offer.type] = share;
}

BotDecision PaybackFirst::Decide(const BotScreen& screen) const
{
    const BotOffer* best = nullptr;
    for (const BotOffer& offer : screen.offers)
        if (!best || PaybackSeconds(offer, screen) < PaybackSeconds(*best, screen))
            best = &offer;
    if (!best)
        return {};
    if (best->price <= screen.gold)
        return {*best, ""};
    const double income = std::max(screen.factoryIncome, std::numeric_limits<double>::min());
    // With income 10 and gold 100, a best offer of price 600 and share 2 pays back in 30 seconds
    // but is 50 seconds away; one of price 80 and share 0.2 pays back in 40, so it is bought
    // meanwhile.
    const double secondsToBest = (best->price - screen.gold) / income;
    const BotOffer* meanwhile = nullptr;
    bool anyAffordable = false;
    for (const BotOffer& offer : screen.offers) {
        if (offer.price > screen.gold)
            continue;
        anyAffordable = true;
        const double payback = PaybackSeconds(offer, screen);
        if (payback < secondsToBest && (!meanwhile || payback < PaybackSeconds(*meanwhile, screen)))
            meanwhile = &offer;
    }
    if (meanwhile)
        return {*meanwhile, ""};
    return {std::nullopt, anyAffordable ? best->Key() : ""};
}

}  // namespace driver
