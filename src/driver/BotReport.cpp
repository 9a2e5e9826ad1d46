/*
 * Turns the records a bot run has gathered into one JSON object. ToJson is the entry point: it
 * converts purchases, samples and notes through the small helpers, and derives the milestones and
 * idle gaps from the purchase list instead of storing them. Nothing here changes the report, so it
 * can be written at any stage of a run; what was not reached by then appears as null.
 */
#include "driver/BotReport.h"

namespace driver {

namespace {

using nlohmann::json;

// Keeps the key in the output with a null value, so a reader can tell "not reached" from time 0.
json TimeOrNull(const std::optional<double>& time) { return time ? json(*time) : json(nullptr); }

json PurchaseJson(const BotPurchase& p)
{
    // A level gained by advertisement is written with price 0, whatever the offer's listed price
    // was.
    json entry = {{"time", p.time},
                  {"kind", p.offer.kind == BotOffer::Kind::Machine ? "machine" : "upgrade"},
                  {"type", p.offer.type},
                  {"id", p.offer.id},
                  {"owner", p.offer.OwnerKey()},
                  {"price", p.byAd ? 0.0 : p.offer.price},
                  {"goldBefore", p.goldBefore},
                  {"goldAfter", p.goldAfter},
                  {"incomeBefore", p.incomeBefore},
                  {"incomeAfter", p.incomeAfter}};
    // "level" and "ad" exist only on entries they apply to, so a reader must test for the key.
    if (p.offer.kind == BotOffer::Kind::Upgrade)
        entry["level"] = p.level;
    if (p.byAd)
        entry["ad"] = true;
    return entry;
}

json SampleJson(const BotSample& s)
{
    // Both saving fields depend on the name: with an empty savingFor the price is null too, even
    // if savingForPrice holds a number.
    return {{"time", s.time},
            {"gold", s.gold},
            {"coin", s.coin},
            {"income", s.income},
            {"factoryIncome", s.factoryIncome},
            {"cheapest", TimeOrNull(s.cheapest)},
            {"savingFor", s.savingFor.empty() ? json(nullptr) : json(s.savingFor)},
            {"savingForPrice", s.savingFor.empty() ? json(nullptr) : json(s.savingForPrice)},
            {"machinesBought", s.machinesBought},
            {"levelsLeft", s.levelsLeft}};
}

// What was still in sight at the end, for a run that stopped at its limit.
json OffersJson(const std::vector<BotOffer>& offers)
{
    // Started as an explicit array, because a default json is null and an empty list would then be
    // written as null instead of [].
    json list = json::array();
    for (const BotOffer& o : offers)
        list.push_back({{"offer", o.Key()}, {"level", o.level}, {"price", o.price}});
    return list;
}

json NotesJson(const std::vector<BotNote>& notes)
{
    json list = json::array();
    for (const BotNote& n : notes)
        list.push_back({{"time", n.time}, {"what", n.what}});
    return list;
}

// The game time between one purchase and the next, from the start of the run to the first purchase too.
json IdleGaps(const std::vector<BotPurchase>& purchases)
{
    json gaps = json::array();
    // Purchases at 12 s and 20 s give the gaps 0 to 12 and 12 to 20. The stretch from the last
    // purchase to the end of the run is not listed.
    double from = 0.0;
    for (const BotPurchase& p : purchases) {
        gaps.push_back({{"from", from}, {"to", p.time}, {"seconds", p.time - from}});
        from = p.time;
    }
    return gaps;
}

}  // namespace

const std::vector<std::string>& MilestoneNames()
{
    static const std::vector<std::string> names{"EggProcessing 1",  "EggWhiteProduct 1", "EggWhiteProduct 2",
                                                "EggWhiteProduct 3", "EggYolkProduct 4",  "EggYolkProduct 5",
                                                "EggYolkProduct 6",  FULLY_BUILT,         EVERYTHING_BOUGHT};
    return names;
}

json BotReport::Milestones() const
{
    json list = json::array();
    for (const std::string& name : MilestoneNames()) {
        // Declared inside the loop so that each milestone starts empty and cannot inherit the
        // previous one's time.
        std::optional<double> time;
        if (name == FULLY_BUILT)
            time = fullyBuiltTime;
        else if (name == EVERYTHING_BOUGHT)
            time = everythingBoughtTime;
        else
            for (const BotPurchase& p : purchases)
                if (p.offer.kind == BotOffer::Kind::Machine && p.offer.Key() == name) {
                    time = p.time;
                    break;
                }
        list.push_back({{"name", name}, {"time", TimeOrNull(time)}});
    }
    return list;
}

json BotReport::ToJson() const
{
    json purchaseList = json::array();
    for (const BotPurchase& p : purchases)
        purchaseList.push_back(PurchaseJson(p));
    json sampleList = json::array();
    for (const BotSample& s : samples)
        sampleList.push_back(SampleJson(s));
    // "complete" follows from everythingBoughtTime alone. The two local lists are moved in to
    // avoid a copy; IdleGaps reads the member vector, which the moves leave untouched.
    return {{"strategy", strategy},
            {"ads", ads},
            {"seed", seed},
            {"everySeconds", everySeconds},
            {"limitSeconds", limitSeconds},
            {"endTime", endTime},
            {"complete", everythingBoughtTime.has_value()},
            {"looks", looks},
            {"milestones", Milestones()},
            {"end",
             {{"gold", last.gold},
              {"income", last.income},
              {"factoryIncome", last.factoryIncome},
              {"machinesBought", last.machinesBought.size()},
              {"machinesLeft", last.machinesLeft},
              {"levelsLeft", last.levelsLeft},
              {"offersLeft", OffersJson(last.offers)}}},
            {"purchases", std::move(purchaseList)},
            {"idleGaps", IdleGaps(purchases)},
            {"samples", std::move(sampleList)},
            {"rewards", NotesJson(rewards)},
            {"failures", NotesJson(failures)},
            {"missedPresses", NotesJson(missedPresses)},
            {"script", script}};
}

}  // namespace driver
