// What a bot reads from a state report, and how its strategies choose, on small hand-made screens.
#include "driver/BotScreen.h"
#include "driver/BotStrategy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using driver::BotOffer;
using driver::BotScreen;
using nlohmann::json;

json Machine(const char* type, int id, bool unlocked, double cost)
{
    return {{"type", type}, {"id", id}, {"unlocked", unlocked}, {"cost", cost}};
}

json Upgrade(const char* type, int id, int level, int maxLevel, double cost)
{
    return {{"type", type}, {"id", id}, {"level", level}, {"maxLevel", maxLevel}, {"cost", cost}};
}

json Button(const char* type, int id, const char* path, bool pressable)
{
    return {{"type", type}, {"id", id}, {"path", path}, {"pressable", pressable}};
}

// A factory with its first processing machine and the first line of each hall bought, the next roost for sale,
// and a processing machine that is locked.
json State()
{
    return {{"frame", 600},
            {"gold", 120.0},
            {"totalPerSecondIncome", 20.0},
            {"windows", {"MainWindow"}},
            {"buttons", {{"Win_MainWindow/Root/Collect/btnCollect", true}}},
            {"onScreen",
             {{"buyButtons", {Button("HenRoost", 2, "F/roost2", false)}},
              {"upgradeButtons", {Button("EggCollect", 1, "F/up", true), Button("EggYolkProduct", 4, "F/yolk4", true)}}}},
            {"factories",
             {{{"id", 1},
               {"coin", 30.0},
               {"perSecondIncome", 10.0},
               {"machines",
                {Machine("HenRoost", 1, true, 100), Machine("HenRoost", 2, false, 500), Machine("HenRoost", 3, false, 2500),
                 Machine("EggProcessing", 1, true, 500), Machine("EggProcessing", 2, false, 2500),
                 Machine("EggWhiteProduct", 1, true, 1e4), Machine("EggYolkProduct", 4, true, 1e7)}},
               {"upgrades",
                {Upgrade("FrequencyOfChickens", 1, 0, 8, 18), Upgrade("NumberOfEggs", 1, 3, 3, 1e9),
                 Upgrade("ArmWorkingSpeed", 1, 2, 10, 40), Upgrade("ProcessingStorageLimit", 1, 0, 9, 85),
                 Upgrade("ProcessingStorageLimit", 2, 0, 9, 85), Upgrade("ProductWorkProcess", 1, 0, 20, 160),
                 Upgrade("EggYolkStorageLimit", 4, 0, 9, 240), Upgrade("ProductWorkProcess", 4, 1, 20, 300)}}}}}};
}

const BotOffer& Offer(const BotScreen& screen, const std::string& key)
{
    static const BotOffer none;
    for (const BotOffer& o : screen.offers)
        if (o.Key() == key)
            return o;
    ADD_FAILURE() << "no offer " << key;
    return none;
}

TEST(BotScreen, OffersWhatAPlayerSeesAndCountsWhatIsLeft)
{
    const BotScreen screen = BotScreen::Read(State());
    EXPECT_EQ(screen.frame, 600);
    EXPECT_EQ(screen.gold, 120.0);
    EXPECT_EQ(screen.coin, 30.0);
    EXPECT_EQ(screen.factoryIncome, 10.0);
    // Only the roost whose buy button shows is offered; the third roost and the locked machine are not in sight.
    EXPECT_EQ(Offer(screen, "HenRoost 2").buyPath, "F/roost2");
    EXPECT_FALSE(screen.FindOffer("HenRoost 3"));
    EXPECT_FALSE(screen.FindOffer("EggProcessing 2"));
    EXPECT_EQ(screen.machinesLeft, 3);
    // A maxed attribute is no offer, nor is one of a machine not bought yet; the levels left count them all.
    EXPECT_FALSE(screen.FindOffer("NumberOfEggs 1"));
    EXPECT_FALSE(screen.FindOffer("ProcessingStorageLimit 2"));
    EXPECT_EQ(screen.levelsLeft, 8 + 0 + 8 + 9 + 9 + 20 + 9 + 19);
    EXPECT_FALSE(screen.EverythingBought());
    EXPECT_FALSE(screen.CanPress("F/roost2"));
    EXPECT_TRUE(screen.CanPress("F/up"));
    EXPECT_EQ(screen.upgradeHints.at("EggYolkProduct 4"), "F/yolk4");
    EXPECT_EQ(screen.Cheapest()->Key(), "FrequencyOfChickens 1");
}

TEST(BotScreen, PlacesEachAttributeInItsOwnersWindowRow)
{
    struct Case {
        const char* offer;
        const char* owner;
        int row;
    };
    const BotScreen screen = BotScreen::Read(State());
    for (const Case c : {Case{"FrequencyOfChickens 1", "EggCollect 1", 0}, Case{"ArmWorkingSpeed 1", "EggCollect 1", 2},
                         Case{"ProcessingStorageLimit 1", "EggProcessing 1", 0},
                         Case{"ProductWorkProcess 1", "EggWhiteProduct 1", 0},
                         // The lines share the speed attribute: the line with its id owns it.
                         Case{"EggYolkStorageLimit 4", "EggYolkProduct 4", 0},
                         Case{"ProductWorkProcess 4", "EggYolkProduct 4", 1}}) {
        SCOPED_TRACE(c.offer);
        const BotOffer& offer = Offer(screen, c.offer);
        EXPECT_EQ(offer.OwnerKey(), c.owner);
        EXPECT_EQ(offer.row, c.row);
    }
    EXPECT_EQ(driver::UpgradeWindowOf("EggYolkProduct"), "EggYolkProcessingWindow");
    EXPECT_EQ(driver::UpgradeWindowOf("EggCollect"), "EggCollectionWindow");
}

TEST(BotScreen, BeforeTheFirstFrameNothingIsBoughtOrLeft)
{
    const BotScreen screen = BotScreen::Read(json::object());
    EXPECT_FALSE(screen.hasFactory);
    EXPECT_FALSE(screen.EverythingBought());
    EXPECT_EQ(screen.Cheapest(), nullptr);
}

BotOffer Offer(const char* type, double price)
{
    BotOffer o;
    o.kind = BotOffer::Kind::Upgrade;
    o.type = type;
    o.id = 1;
    o.price = price;
    return o;
}

BotScreen Screen(double gold, double income, std::vector<BotOffer> offers)
{
    BotScreen s;
    s.hasFactory = true;
    s.gold = gold;
    s.factoryIncome = income;
    s.offers = std::move(offers);
    return s;
}

TEST(CheapestFirst, BuysTheCheapestWhenAffordableAndWaitsOtherwise)
{
    const driver::CheapestFirst cheapest;
    const auto offers = std::vector{Offer("A", 50), Offer("B", 20), Offer("C", 30)};
    EXPECT_EQ(cheapest.Decide(Screen(25, 1, offers)).buy->type, "B");
    EXPECT_EQ(cheapest.Decide(Screen(20, 1, offers)).buy->type, "B");   // exactly the price is enough
    EXPECT_FALSE(cheapest.Decide(Screen(19, 1, offers)).buy);
    EXPECT_FALSE(cheapest.Decide(Screen(1e9, 1, {})).buy);
}

TEST(PaybackFirst, RanksByPriceOverTheShareOfIncomeItAddedLastTime)
{
    driver::PaybackFirst payback;
    const BotScreen screen = Screen(0, 100, {Offer("A", 100), Offer("B", 400)});
    // Untried offers are taken to add a tenth of the income: A pays back in 100 / 10 s.
    EXPECT_DOUBLE_EQ(payback.PaybackSeconds(screen.offers[0], screen), 10.0);
    payback.Bought(Offer("B", 1), 100, 300);   // B tripled the income: it adds twice the income
    EXPECT_DOUBLE_EQ(payback.PaybackSeconds(screen.offers[1], screen), 2.0);
    // One that lowered the income figure still counts a little, so it is bought once it is cheap.
    payback.Bought(Offer("A", 1), 100, 90);
    EXPECT_DOUBLE_EQ(payback.PaybackSeconds(screen.offers[0], screen), 100 / (driver::PaybackFirst::LEAST_SHARE * 100));
}

TEST(PaybackFirst, BuysMeanwhileOnlyWhatPaysBackBeforeTheBestIsAffordable)
{
    driver::PaybackFirst payback;
    payback.Bought(Offer("Best", 1), 100, 300);   // adds 2x: 1000 gold pays back in 5 s at 100/s
    payback.Bought(Offer("Quick", 1), 100, 115);  // adds 0.15x: 100 gold pays back in 6.7 s, after the best
    payback.Bought(Offer("Slow", 1), 100, 101);   // adds 0.01x
    const auto offers = std::vector{Offer("Best", 1000), Offer("Quick", 100), Offer("Slow", 50)};
    // With 100 gold the best is 9 s away: Quick pays back before that and is taken, Slow (50 s) is not.
    EXPECT_EQ(payback.Decide(Screen(100, 100, offers)).buy->type, "Quick");
    // With 60 gold only Slow is affordable, and it pays back after the best could be bought: save for the best.
    const driver::BotDecision saving = payback.Decide(Screen(60, 100, offers));
    EXPECT_FALSE(saving.buy);
    EXPECT_EQ(saving.savingFor, "Best 1");
    EXPECT_EQ(payback.Decide(Screen(1000, 100, offers)).buy->type, "Best");
    // Nothing affordable: a plain wait, saving for nothing in particular.
    EXPECT_EQ(payback.Decide(Screen(10, 100, offers)).savingFor, "");
}

TEST(CollectOnly, NeverBuys)
{
    const driver::CollectOnly idle;
    EXPECT_FALSE(idle.Buys());
    EXPECT_FALSE(idle.Decide(Screen(1e12, 1, {Offer("A", 1)})).buy);
}

TEST(BotStrategies, AreMadeByTheirCommandLineNames)
{
    EXPECT_NE(dynamic_cast<driver::CheapestFirst*>(driver::MakeStrategy("cheapest").get()), nullptr);
    EXPECT_NE(dynamic_cast<driver::PaybackFirst*>(driver::MakeStrategy("payback").get()), nullptr);
    EXPECT_NE(dynamic_cast<driver::CollectOnly*>(driver::MakeStrategy("collect").get()), nullptr);
    EXPECT_EQ(driver::MakeStrategy("greedy"), nullptr);
}

}  // namespace
