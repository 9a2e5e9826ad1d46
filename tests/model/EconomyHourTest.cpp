// An hour of game time with no scene: a stand-in for the views reacts to the models' messages the way the
// factory view does (eggs into processing stores, plates back, jars onto lines, products sold), and a
// stand-in player collects, empties the extra stores, buys the cheapest thing it can and takes every boost.

#include "ModelTest.h"

#include "app/Send.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using app::BroadcastCallBack;
using app::Payload;
using app::Send;
using app::SendType;
using model::CurrencyMgr;
using model::FactoryInfo;
using model::FactoryMgr;

// The factory id is the first payload value of each message handled here and must be sent as an
// int, since any_cast throws on another type.
FactoryInfo& FactoryOf(Payload objs) { return *FactoryMgr::Instance().GetFactory(std::any_cast<int>(objs[0])); }

// What the factory view does with each message, with travel and animation times of its own.
class SimulatedViews {
public:
    // The clock is held by reference, so each read of now sees the time the test last set, and the
    // clock must outlive this object. The handlers are bound to this object's address, so it must
    // stay in place while messages are sent.
    explicit SimulatedViews(const double& clock) : now(clock)
    {
        Listen<SendType::CreateChicken, &SimulatedViews::OnCreateChicken>();
        Listen<SendType::AddPlate, &SimulatedViews::OnAddPlate>();
        Listen<SendType::ProcessingEgg, &SimulatedViews::OnProcessingEgg>();
        Listen<SendType::AddEggWhite, &SimulatedViews::OnAddEggWhite>();
        Listen<SendType::AddEggYolk, &SimulatedViews::OnAddEggYolk>();
        Listen<SendType::ProcessEggWhite, &SimulatedViews::OnProcessEggWhite>();
        Listen<SendType::ProcessEggYolk, &SimulatedViews::OnProcessEggYolk>();
        Listen<SendType::AddEggWhiteProduct, &SimulatedViews::OnAddEggWhiteProduct>();
        Listen<SendType::AddEggYolkProduct, &SimulatedViews::OnAddEggYolkProduct>();
    }

    // Runs the animations that have ended; they may start further ones.
    void Step()
    {
        // Ended animations are moved out before one of them runs, because an action can send
        // messages whose handlers append to pending, which must not happen while that vector is
        // being traversed. Anything added this way waits at least until the next Step. Actions
        // that fall due together run in the order they were queued, not by their end times.
        std::vector<Pending> due;
        std::erase_if(pending, [&](Pending& p) {
            if (p.at > now)
                return false;
            due.push_back(std::move(p));
            return true;
        });
        for (Pending& p : due)
            p.action();
    }

    // Value of what went into the extra stores since the last collection, 10 for an egg and 100
    // for a jar. Collect in the player adds it to the gold and sets it back to zero.
    double extraStoreEarnings = 0;
    // Eggs and jars count every delivery, so the discarded ones are included in them.
    long eggs = 0, eggsDiscarded = 0, jars = 0, jarsDiscarded = 0, products = 0;

private:
    struct Pending {
        // Game time in seconds at which the action is due, on the same clock as now and not a
        // remaining delay.
        double at;
        std::function<void()> action;
    };

    template <SendType Type, void (SimulatedViews::*Method)(Payload)>
    void Listen()
    {
        Send::RegisterMsg(Type, BroadcastCallBack::Bind<Method>(this));
    }
    void After(double seconds, std::function<void()> action) { pending.push_back({now + seconds, std::move(action)}); }
    // Read when an animation is queued, so a boost that starts or ends later does not change
    // animations already under way.
    static float Speed() { return FactoryMgr::Instance().boostSpeed; }
    // Read at the moment of payment, so a boost counts if it is on when the coin is added.
    static double IncomeMul() { return FactoryMgr::Instance().incomeBoostMul; }

    void OnCreateChicken(Payload objs)
    {
        FactoryInfo& f = FactoryOf(objs);
        // The chicken walks to an arm, which lays the eggs; they ride the tube out.
        const int laid = static_cast<int>(f.EggCollectUpgradeData(model::UpgradeDataType::NumberOfEggs).GetProfit(0));
        // Only the walk is shortened by a boost, not the spacing of the eggs. At speed 2, three
        // eggs arrive after 1.0, 1.4 and 1.8 seconds.
        for (int i = 0; i < laid; ++i)
            After(2.0 / Speed() + 0.4 * i, [this, &f] { DeliverEgg(f); });
    }
    void DeliverEgg(FactoryInfo& f)
    {
        ++eggs;
        // Rebuilt for each egg, because the player may have unlocked a further machine since the
        // last one.
        std::vector<model::EggProcessingInfo*> open;
        for (auto& [id, m] : f.EggProcessingDic())
            if (m.IsUnlock())
                open.push_back(&m);
        if (open.empty()) {
            f.AddCoin(10 * IncomeMul());   // the egg box
            return;
        }
        // Takes the open machines in turn: with three open, successive eggs go to 0, 1, 2 and 0
        // again. The counter moves on even if the chosen machine is full, and the egg is not
        // offered to another one.
        model::EggProcessingInfo& m = *open[nextMachine++ % open.size()];
        // The normal store is filled first, then the extra store, and the egg is lost when both
        // are full. These checks are what keeps the egg counters within the limits that
        // ExpectSound asserts.
        if (m.CanAddEgg()) {
            m.AddEgg();
        } else if (m.CanAddExEgg()) {
            m.AddExEgg();
            extraStoreEarnings += 10;
        } else {
            ++eggsDiscarded;
        }
    }
    void OnAddPlate(Payload objs)
    {
        auto& m = FactoryOf(objs).EggProcessingDic().at(std::any_cast<int>(objs[1]));
        // The action keeps a reference to the machine over several frames, so the machine must
        // stay at the same address until the plate is handed back.
        After(0.3, [&m] { m.AddPlate(); });
    }
    void OnProcessingEgg(Payload objs)
    {
        auto& m = FactoryOf(objs).EggProcessingDic().at(std::any_cast<int>(objs[1]));
        // The processing animation lasts as long as the model's processing, and ends a frame after it.
        After(m.processingTime / (m.profitSpeed * Speed()) + 1.0 / 60, [&m] { m.CheckWhiteAndYolk(); });
    }
    // Serves both kinds of product line. The flag picks the turn counter, the map type picks the
    // call that adds the jar, and the factory is needed only for the payment when no line is open.
    template <class Map>
    void DeliverJar(Map& lines, bool white, FactoryInfo& f)
    {
        ++jars;
        std::vector<typename Map::mapped_type*> open;
        for (auto& [kind, line] : lines)
            if (line.IsUnlock())
                open.push_back(&line);
        if (open.empty()) {
            f.AddCoin(100 * IncomeMul());   // stored beside the processing machine
            return;
        }
        // Whites and yolks have counters of their own, so a white jar does not shift the turn of
        // the yolk lines.
        auto& line = *open[(white ? nextWhite : nextYolk)++ % open.size()];
        if (line.CanAddJar()) {
            // The two line types name their add method differently. With if constexpr the branch
            // that does not fit the type is discarded, whereas a plain if would not compile.
            if constexpr (std::is_same_v<typename Map::mapped_type, model::EggWhiteProductInfo>)
                line.AddEggWhiteJar();
            else
                line.AddEggYolkJar();
        } else if (line.CanAddExJar()) {
            line.AddExJar();
            extraStoreEarnings += 100;
        } else {
            ++jarsDiscarded;
        }
    }
    void OnAddEggWhite(Payload objs)
    {
        FactoryInfo& f = FactoryOf(objs);
        // The open lines are looked up when the jar arrives, so a line unlocked during this second
        // can already receive it.
        After(1.0, [this, &f] { DeliverJar(f.EggWhiteDic(), true, f); });
    }
    void OnAddEggYolk(Payload objs)
    {
        FactoryInfo& f = FactoryOf(objs);
        After(1.0, [this, &f] { DeliverJar(f.EggYolkDic(), false, f); });
    }
    void OnProcessEggWhite(Payload objs)
    {
        auto& line = FactoryOf(objs).EggWhiteDic().at(std::any_cast<model::EggWhiteProductType>(objs[1]));
        After(0.5, [&line] { line.AddProductCount(); });
    }
    void OnProcessEggYolk(Payload objs)
    {
        auto& line = FactoryOf(objs).EggYolkDic().at(std::any_cast<model::EggYolkProductType>(objs[1]));
        After(0.5, [&line] { line.AddProductCount(); });
    }
    void OnAddEggWhiteProduct(Payload objs)
    {
        FactoryInfo& f = FactoryOf(objs);
        // The price is fixed when the product is announced. A price upgrade within the next half
        // second does not affect this product, while the income multiplier is read only in Sell.
        const double price = f.EggWhiteDic().at(std::any_cast<model::EggWhiteProductType>(objs[1])).price;
        After(0.5, [this, &f, price] { Sell(f, price); });
    }
    void OnAddEggYolkProduct(Payload objs)
    {
        FactoryInfo& f = FactoryOf(objs);
        const double price = f.EggYolkDic().at(std::any_cast<model::EggYolkProductType>(objs[1])).price;
        After(0.5, [this, &f, price] { Sell(f, price); });
    }
    void Sell(FactoryInfo& f, double price)
    {
        ++products;
        // The money lands in the factory's coin, not in the gold, and waits there for the player's
        // next collection.
        f.AddCoin(price * IncomeMul());
    }

    const double& now;
    std::vector<Pending> pending;
    // These run on for the whole game and are reduced by the number of open machines or lines only
    // at use, so that number may grow at any time.
    size_t nextMachine = 0, nextWhite = 0, nextYolk = 0;
};

// The player: collects the coin, empties the extra stores and buys the cheapest thing it can afford.
class SimulatedPlayer {
public:
    int purchases = 0;

    void Collect(FactoryInfo& f, SimulatedViews& views)
    {
        // The gold is read after this call, so a change the call makes to it is kept in the sum
        // set below.
        f.CollectCoin();
        CurrencyMgr& gold = CurrencyMgr::Instance();
        gold.SetGold(gold.Gold() + views.extraStoreEarnings);
        views.extraStoreEarnings = 0;
        // From here on the extra stores are emptied to make room. Their value was already summed
        // as each egg or jar went in.
        for (auto& [id, m] : f.EggProcessingDic())
            m.CollectExEgg();
        for (auto& [kind, line] : f.EggWhiteDic())
            line.CollectExJar();
        for (auto& [kind, line] : f.EggYolkDic())
            line.CollectExJar();
    }

    void BuyCheapest(FactoryInfo& f)
    {
        // Starting from infinity lets the first candidate win. The strict comparison then keeps
        // the earlier of two equal prices, so the order of the loops below decides ties.
        double best = INFINITY;
        // Stays empty when nothing can be bought, which the final check relies on.
        std::function<void()> buy;
        // Only remembers the purchase and does not make it, so a dearer item met early in the scan
        // spends nothing.
        const auto considerMachine = [&](model::BaseMachineInfo& m) {
            if (m.CanUnlock() && m.cost < best) {
                best = m.cost;
                buy = [&m] { m.TryUnlock(); };
            }
        };
        // Takes the map as auto so that one lambda serves the attributes of the factory, the
        // machines and the product lines.
        const auto considerAttributes = [&](auto& dic) {
            for (auto& [type, data] : dic)
                if (data.CanUpgrade() && data.GetCost() < best) {
                    best = data.GetCost();
                    buy = [&data] { data.Upgrade(false); };
                }
        };
        for (auto& [id, m] : f.HenRoostDic())
            considerMachine(m);
        for (auto& [id, m] : f.CollectArmDic())
            considerMachine(m);
        considerAttributes(f.EggCollectUpgradeDataDic());
        for (auto& [id, m] : f.EggProcessingDic()) {
            considerMachine(m);
            // Attributes of a locked machine are left out; the machine itself has to be bought
            // first.
            if (m.IsUnlock())
                considerAttributes(m.UpgradeDataDic());
        }
        for (auto& [kind, line] : f.EggWhiteDic()) {
            considerMachine(line);
            if (line.IsUnlock())
                considerAttributes(line.UpgradeDataDic());
        }
        for (auto& [kind, line] : f.EggYolkDic()) {
            considerMachine(line);
            if (line.IsUnlock())
                considerAttributes(line.UpgradeDataDic());
        }
        // One purchase at most per call. The scan has to be repeated afterwards, because the
        // purchase changes the gold and the prices it was based on.
        if (buy) {
            buy();
            ++purchases;
        }
    }
};

struct HourCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must differ between cases.
    const char* name;
    bool fullyBuilt;
};

class EconomyHour : public model_testing::ModelTest, public ::testing::WithParamInterface<HourCase> {
protected:
    // Every counter within its capacity, every amount finite and whole.
    static void ExpectSound(const FactoryInfo& f, long frame)
    {
        const double gold = CurrencyMgr::Instance().Gold();
        // An amount is whole when rounding leaves it unchanged. Above 2^53 every double is whole,
        // so for huge amounts only the finite and sign checks can still fail.
        ASSERT_TRUE(std::isfinite(gold) && gold >= 0 && std::nearbyint(gold) == gold) << frame << " gold " << gold;
        ASSERT_TRUE(std::isfinite(f.Coin()) && f.Coin() >= 0 && std::nearbyint(f.Coin()) == f.Coin()) << frame;
        // Incomes are averages over time, so they need to be finite but not whole.
        ASSERT_TRUE(std::isfinite(f.PerSecondIncome()) && std::isfinite(FactoryMgr::Instance().PerSecondIncome()));
        for (const auto& [id, m] : f.EggProcessingDic()) {
            ASSERT_GE(m.eggNumber, 0) << frame;
            ASSERT_LE(m.eggNumber, m.maxEggNumber) << frame;
            ASSERT_GE(m.exEggNumber, 0) << frame;
            ASSERT_LE(m.exEggNumber, m.exMaxEggNumber) << frame;
            // A jar leaves at the latest one plate late: when a speed boost ends during a processing run, the
            // animation (timed at the boosted speed) ends before the model does and the next run's end sends it.
            ASSERT_GE(m.whiteCount, 0) << frame;
            // Three make a jar, so 4 is that one late plate on top.
            ASSERT_LE(m.whiteCount, 4) << frame;
            ASSERT_LE(m.yolkCount, 4) << frame;
            ASSERT_TRUE(std::isfinite(m.processingTimer) && std::isfinite(m.catchTimer)) << frame;
        }
        for (const auto& [kind, line] : f.EggWhiteDic()) {
            ASSERT_GE(line.WhiteJarCount(), 0) << frame;
            ASSERT_LE(line.WhiteJarCount(), line.MaxWhiteJarCount()) << frame;
            ASSERT_LE(line.exJarNumber, line.exMaxJarNumber) << frame;
        }
        for (const auto& [kind, line] : f.EggYolkDic()) {
            ASSERT_GE(line.YolkJarCount(), 0) << frame;
            ASSERT_LE(line.YolkJarCount(), line.MaxYolkJarCount()) << frame;
            ASSERT_LE(line.exJarNumber, line.exMaxJarNumber) << frame;
        }
    }
};

TEST_P(EconomyHour, RunsAnHourWithEveryCounterInItsCapacityAndEveryAmountFinite)
{
    // The saved state has to be written before StartGame, which builds the models from it.
    if (GetParam().fullyBuilt)
        SaveFullyBuilt();
    FactoryInfo& factory = StartGame();
    double clock = 0;
    // Created after the game has started, so it reacts only to messages sent from the first frame
    // on.
    SimulatedViews views(clock);
    SimulatedPlayer player;
    // 60 frames times 60 seconds times 60 minutes, which gives 216000 frames.
    const long hour = 60L * 60 * 60;
    for (long frame = 1; frame <= hour; ++frame) {
        // The model runs while the clock still shows the previous frame, so delays queued by its
        // messages count from there. The clock then moves on and the views finish what has become
        // due.
        Tick();
        // Multiplied out afresh each time, because adding up 216000 rounded steps would let the
        // clock drift.
        clock = frame * static_cast<double>(FRAME);
        views.Step();
        // Every 10 seconds, and before the purchase that falls every 2 seconds, so gold collected
        // in a shared frame can be spent at once.
        if (frame % 600 == 0)
            player.Collect(factory, views);
        if (frame % 120 == 0)
            player.BuyCheapest(factory);
        // A boost offer every six minutes, both taken.
        if (frame % (6 * 3600) == 1) {
            // Reached in frames 1, 21601 and so on, ten times in the hour.
            Send::SendMsg(SendType::OpenBoost);
            Send::SendMsg(SendType::OpenIncomeBoost);
        }
        ExpectSound(factory, frame);
        // A failed ASSERT leaves only the helper it stands in. Without this return the loop would
        // go on and could report the same failure in each remaining frame.
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Lower bounds that show the game really ran. The checks in the loop would also pass if no egg
    // were ever laid.
    EXPECT_GT(views.eggs, 1000);
    EXPECT_GT(views.products, 100);
    if (GetParam().fullyBuilt) {
        EXPECT_GT(views.products, 1000);
        EXPECT_GT(CurrencyMgr::Instance().Gold(), 1e9);
    } else {
        // The fresh game has to grow by its own earnings, so this fails if income or buying comes
        // to a halt early.
        EXPECT_GT(player.purchases, 10);
        EXPECT_TRUE(factory.EggProcessingDic().at(1).IsUnlock());
    }
}

INSTANTIATE_TEST_SUITE_P(Games, EconomyHour,
                         ::testing::Values(HourCase{"FreshGame", false}, HourCase{"FullyBuiltAtMaximumLevels", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
