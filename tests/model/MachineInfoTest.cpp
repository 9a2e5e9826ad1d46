/*
 * Follows machines through pricing, unlocking and saving, then measures when hen roosts let
 * chickens out. An unlock saves the machine's flag, refreshes the income, tells the recorded
 * economy hooks and sends MachineUnlock; TryUnlock() puts the gold check and the payment in front
 * of that. The roost tests count the frames between CreateChicken messages and allow a few frames
 * of slack. Flags and levels to be restored are written before StartGame(), so that the machines
 * are built with them.
 */
#include "ModelTest.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include <gtest/gtest.h>

namespace {

using app::LocalSave;
using app::SendType;
using model::BaseMachineInfo;
using model::CurrencyMgr;
using model::MachineType;
using Kind = model::RecordingEconomyHooks::Kind;

class MachineInfoTest : public model_testing::ModelTest {
protected:
    // Every machine of the current factory, in building order.
    static std::vector<BaseMachineInfo*> Machines()
    {
        // The pointers lead into the factory's own maps and are good only as long as those entries
        // live. The price table below relies on this order.
        model::FactoryInfo& f = Factory();
        std::vector<BaseMachineInfo*> all;
        for (auto& [id, m] : f.HenRoostDic())
            all.push_back(&m);
        for (auto& [id, m] : f.CollectArmDic())
            all.push_back(&m);
        for (auto& [id, m] : f.EggProcessingDic())
            all.push_back(&m);
        for (auto& [id, m] : f.EggWhiteDic())
            all.push_back(&m);
        for (auto& [id, m] : f.EggYolkDic())
            all.push_back(&m);
        return all;
    }
    static BaseMachineInfo& Machine(MachineType type, int id)
    {
        // Ids repeat between kinds, so type and id must both match. An unknown pair throws and
        // fails the test instead of handing out a null pointer.
        for (BaseMachineInfo* m : Machines())
            if (m->machineType == type && m->ID == id)
                return *m;
        throw std::out_of_range("no such machine");
    }
    // Frame numbers (from 1) at which each roost let a chicken out.
    std::map<int, std::vector<int>> ChickenFrames(int frames, float dt = FRAME)
    {
        // Frames are counted from 1 again in each call. A roost that sent nothing has no entry, so
        // callers ask contains() first or let at() throw.
        std::map<int, std::vector<int>> seen;
        for (int frame = 1; frame <= frames; ++frame) {
            // Clearing before the tick ties each message to this one frame; whatever the bus had
            // recorded before the call is gone.
            bus->Clear();
            Tick(1, dt);
            for (const auto& m : bus->Of(SendType::CreateChicken))
                seen[std::any_cast<int>(m.payload[1])].push_back(frame);
        }
        return seen;
    }
};

struct PriceCase {
    MachineType type;
    int id;
    double price;
};

TEST_F(MachineInfoTest, UnlockPricesGrowByKindAndNumber)
{
    StartGame();
    using M = MachineType;
    const PriceCase table[] = {
        {M::HenRoost, 1, 100}, {M::HenRoost, 2, 500}, {M::HenRoost, 3, 2500},
        {M::CollectArm, 1, 50}, {M::CollectArm, 2, 250}, {M::CollectArm, 3, 1250}, {M::CollectArm, 4, 6250},
        {M::CollectArm, 5, 31250}, {M::CollectArm, 6, 156250}, {M::CollectArm, 7, 781250},
        {M::CollectArm, 8, 3906250}, {M::CollectArm, 9, 19531250}, {M::CollectArm, 10, 97656250},
        {M::EggProcessing, 1, 500}, {M::EggProcessing, 2, 2500}, {M::EggProcessing, 3, 12500},
        {M::EggWhiteProduct, 1, 10000}, {M::EggWhiteProduct, 2, 100000}, {M::EggWhiteProduct, 3, 1000000},
        {M::EggYolkProduct, 4, 1e7}, {M::EggYolkProduct, 5, 1e8}, {M::EggYolkProduct, 6, 1e9},
    };
    const std::vector<BaseMachineInfo*> machines = Machines();
    ASSERT_EQ(machines.size(), std::size(table));
    for (size_t i = 0; i < machines.size(); ++i) {
        EXPECT_EQ(machines[i]->machineType, table[i].type) << i;
        EXPECT_EQ(machines[i]->ID, table[i].id) << i;
        EXPECT_EQ(machines[i]->cost, table[i].price) << ToString(table[i].type) << " " << table[i].id;
        EXPECT_EQ(machines[i]->GetCost(), table[i].price);
    }
}

TEST_F(MachineInfoTest, TheFirstStartOpensTheFirstRoostAndArmAndReportsTheArmOnce)
{
    StartGame();
    for (BaseMachineInfo* m : Machines())
        EXPECT_EQ(m->IsUnlock(), m->ID == 1 && (m->machineType == MachineType::HenRoost ||
                                                m->machineType == MachineType::CollectArm))
            << m->GetSaveKey();
    EXPECT_EQ(LocalSave::GetInt("Factory_1_HenRoost_1", 0), 1);
    EXPECT_EQ(LocalSave::GetInt("Factory_1_CollectArm_1", 0), 1);
    ASSERT_EQ(hooks.calls.size(), 1u);
    EXPECT_EQ(hooks.calls[0].kind, Kind::CustomEvent);
    EXPECT_EQ(hooks.calls[0].name, "MachineArmUnlock");
    EXPECT_EQ(hooks.calls[0].values, std::vector<int>{1});

    hooks.Clear();
    // The first start saved both flags, so this one finds the machines open and must not report
    // the arm a second time.
    Restart();
    EXPECT_TRUE(Machine(MachineType::CollectArm, 1).IsUnlock());
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(MachineInfoTest, UnlockKeysNameFactoryKindAndNumber)
{
    StartGame();
    EXPECT_EQ(Machine(MachineType::HenRoost, 2).GetSaveKey(), "Factory_1_HenRoost_2");
    EXPECT_EQ(Machine(MachineType::EggYolkProduct, 6).GetSaveKey(), "Factory_1_EggYolkProduct_6");
    // A locked machine leaves no key in the save; unlocking writes the 1 at once, without
    // SaveGame.
    EXPECT_FALSE(LocalSave::HasKey("Factory_1_HenRoost_2"));
    Machine(MachineType::HenRoost, 2).Unlock();
    EXPECT_EQ(LocalSave::GetInt("Factory_1_HenRoost_2", 0), 1);
}

TEST_F(MachineInfoTest, SavedFlagsOtherThanOneReadAsLocked)
{
    // Only 1 counts as unlocked. 2 and -1 are logged and read as locked, while 0 is a valid flag
    // for a locked machine and stays out of the log.
    LocalSave::SetInt("Factory_1_HenRoost_2", 2);
    LocalSave::SetInt("Factory_1_EggProcessing_1", -1);
    SaveUnlocked("Factory_1_EggProcessing_2");
    LocalSave::SetInt("Factory_1_EggProcessing_3", 0);
    StartGame();
    EXPECT_FALSE(Machine(MachineType::HenRoost, 2).IsUnlock());
    EXPECT_FALSE(Machine(MachineType::EggProcessing, 1).IsUnlock());
    EXPECT_TRUE(Machine(MachineType::EggProcessing, 2).IsUnlock());
    EXPECT_FALSE(Machine(MachineType::EggProcessing, 3).IsUnlock());
    EXPECT_TRUE(log.ContainsPart("Factory_1_HenRoost_2: saved unlock flag 2 is not 0 or 1"));
    EXPECT_TRUE(log.ContainsPart("Factory_1_EggProcessing_1: saved unlock flag -1 is not 0 or 1"));
    EXPECT_FALSE(log.ContainsPart("Factory_1_EggProcessing_3: saved unlock flag"));
}

TEST_F(MachineInfoTest, TryUnlockPaysFirstWhenGoldCoversThePriceExactly)
{
    StartGame();
    BaseMachineInfo& roost = Machine(MachineType::HenRoost, 2);
    // Starts at -1 so that the 0 expected later also proves that the probe was called.
    double goldWhenAnnounced = -1;
    struct Probe {
        double* gold;
        // Reads the gold at the moment of the message: 0 shows that the 500 was taken before the
        // announcement, while 500 would mean the payment came after it.
        void On(app::Payload) { *gold = CurrencyMgr::Instance().Gold(); }
    } probe{&goldWhenAnnounced};
    app::Send::RegisterMsg(SendType::MachineUnlock, app::BroadcastCallBack::Bind<&Probe::On>(&probe));

    CurrencyMgr::Instance().SetGold(499);
    EXPECT_FALSE(roost.CanUnlock());
    roost.TryUnlock();
    EXPECT_FALSE(roost.IsUnlock());
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 499.0);

    CurrencyMgr::Instance().SetGold(500);
    EXPECT_TRUE(roost.CanUnlock());
    roost.TryUnlock();
    EXPECT_TRUE(roost.IsUnlock());
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_EQ(goldWhenAnnounced, 0.0);
    const auto sent = bus->Of(SendType::MachineUnlock);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[0]), 1);
    EXPECT_EQ(std::any_cast<MachineType>(sent[0].payload[1]), MachineType::HenRoost);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[2]), 2);

    // An open machine cannot be bought again, however much gold there is: nothing is taken and
    // nothing is announced.
    CurrencyMgr::Instance().SetGold(10000);
    EXPECT_FALSE(roost.CanUnlock());
    roost.TryUnlock();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10000.0);
    EXPECT_EQ(bus->Count(SendType::MachineUnlock), 1);
    // The probe lives on this test's stack, so its handler has to go before the test returns; a
    // later message would otherwise reach a dead object. Binding the same method and object again
    // identifies the handler to remove.
    app::Send::UnregisterMsg(SendType::MachineUnlock, app::BroadcastCallBack::Bind<&Probe::On>(&probe));
}

// One unlock with the hook calls expected from it, in order. The event name and window price are
// compared only when such a call was recorded.
struct UnlockCase {
    MachineType type;
    int id;
    std::vector<Kind> calls;
    const char* event;   // empty: none
    double windowPrice;  // 0: no new-product window
};

TEST_F(MachineInfoTest, UnlockingTellsWindowsAdsAndAnalyticsByKind)
{
    using M = MachineType;
    // The rows run one after another in the same game. Arm 2 brings up the rate window and arm 3
    // does not; the first processing machine opens a new-product window, while numbers 2 and 3
    // show an interstitial instead.
    const UnlockCase cases[] = {
        {M::HenRoost, 2, {}, "", 0},
        {M::CollectArm, 2, {Kind::CustomEvent, Kind::RateWindow}, "MachineArmUnlock", 0},
        {M::CollectArm, 3, {Kind::CustomEvent}, "MachineArmUnlock", 0},
        {M::EggProcessing, 1, {Kind::NewProductWindow, Kind::CustomEvent}, "EggProcessingUnlock", 100},
        {M::EggProcessing, 2, {Kind::CustomEvent, Kind::Interstitial}, "EggProcessingUnlock", 0},
        {M::EggProcessing, 3, {Kind::CustomEvent, Kind::Interstitial}, "EggProcessingUnlock", 0},
        {M::EggWhiteProduct, 2, {Kind::NewProductWindow, Kind::CustomEvent}, "EggProductUnlock", 1000},
        {M::EggYolkProduct, 5, {Kind::NewProductWindow, Kind::CustomEvent}, "EggProductUnlock", 1000},
    };
    StartGame();
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " " + std::to_string(c.id));
        hooks.Clear();
        // Unlock() does not look at the gold, so a new game can open machines here that it could
        // not pay for.
        Machine(c.type, c.id).Unlock();
        std::vector<Kind> kinds;
        for (const auto& call : hooks.calls) {
            kinds.push_back(call.kind);
            if (call.kind == Kind::CustomEvent) {
                EXPECT_EQ(call.name, c.event);
                EXPECT_EQ(call.values, std::vector<int>{c.id});
            }
            if (call.kind == Kind::NewProductWindow) {
                EXPECT_EQ(call.type, c.type);
                EXPECT_EQ(call.id, c.id);
                EXPECT_EQ(call.price, c.windowPrice);
            }
        }
        EXPECT_EQ(kinds, c.calls);
    }
}

TEST_F(MachineInfoTest, UnlockingRefreshesTheIncomeBeforeAnnouncing)
{
    StartGame();
    double incomeWhenAnnounced = 0;
    struct Probe {
        double* income;
        // The second arm raises income from 10/3 to 2 x min(1, 2/3) x 0.5 x 10 = 20/3. The probe
        // must already see the higher figure, so that listeners can show it without a refresh of
        // their own.
        void On(app::Payload) { *income = Factory().PerSecondIncome(); }
    } probe{&incomeWhenAnnounced};
    app::Send::RegisterMsg(SendType::MachineUnlock, app::BroadcastCallBack::Bind<&Probe::On>(&probe));
    const double before = Factory().PerSecondIncome();
    Machine(MachineType::CollectArm, 2).Unlock();   // two arms catch more than one roost lets out
    EXPECT_GT(incomeWhenAnnounced, before);
    app::Send::UnregisterMsg(SendType::MachineUnlock, app::BroadcastCallBack::Bind<&Probe::On>(&probe));
}

// ---- hen roosts ----

TEST_F(MachineInfoTest, RoostsAreStaggeredAndThenFollowTheirInterval)
{
    SaveUnlocked("Factory_1_HenRoost_2");
    SaveUnlocked("Factory_1_HenRoost_3");
    StartGame();
    // 700 frames are about 11.7 s, enough for exactly three chickens from each roost: roost 3 is
    // due near 0.6, 5.6 and 10.6 s.
    const auto seen = ChickenFrames(700);
    // The timers start 0.2, 0.4 and 0.6 s short of 5 s; a roost notices one frame after its timer runs out.
    for (const int id : {1, 2, 3}) {
        ASSERT_EQ(seen.at(id).size(), 3u) << id;
        const double first = seen.at(id)[0] * FRAME;
        EXPECT_GE(first, 0.2 * id) << id;
        // The timer runs out on a whole frame and is noticed one frame later, which can take two
        // frames beyond the due time; the other half frame is slack.
        EXPECT_LE(first, 0.2 * id + 2.5 * FRAME) << id;
        const double interval = (seen.at(id)[1] - seen.at(id)[0]) * FRAME;
        EXPECT_GE(interval, 5.0 - 1e-4) << id;
        EXPECT_LE(interval, 5.0 + 2.5 * FRAME) << id;
    }
    model::HenRoostInfo& roost = Factory().HenRoostDic().at(1);
    roost.addTimer = roost.addInterval;
    bus->Clear();
    Tick();
    const auto sent = bus->Of(SendType::CreateChicken);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[0]), 1);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[1]), 1);
}

TEST_F(MachineInfoTest, ASpeedBoostHalvesTheRoostInterval)
{
    StartGame();
    app::Send::SendMsg(SendType::OpenBoost);
    // 600 frames are 10 s, well inside the 300 s boost and long enough for three chickens at 2.5 s
    // apart.
    const auto seen = ChickenFrames(600);
    ASSERT_GE(seen.at(1).size(), 3u);
    const double interval = (seen.at(1)[2] - seen.at(1)[1]) * FRAME;
    EXPECT_GE(interval, 2.5 - 1e-4);
    EXPECT_LE(interval, 2.5 + 2.5 * FRAME);
}

TEST_F(MachineInfoTest, ARestoredFrequencyActsFromTheStartOnTheIncomeAndTheFirstChicken)
{
    // Four arms catch 4/3 chickens a second, more than one roost at 5 s lets out: the roost's interval decides.
    SaveLevel(model::UpgradeDataType::FrequencyOfChickens, 1, 4);
    for (const char* arm : {"Factory_1_CollectArm_2", "Factory_1_CollectArm_3", "Factory_1_CollectArm_4"})
        SaveUnlocked(arm);
    StartGame();
    // Level 4 takes 4 x 0.5 s off the 5 s interval. The roost must have this value before its
    // first frame, without waiting for an upgrade message.
    EXPECT_EQ(Factory().HenRoostDic().at(1).addInterval, 3.0f);
    // 2 eggs x min(5/3 chickens, 4/3 catches) x 0.5 x 10 (not the 10/s of a 5 s interval).
    EXPECT_NEAR(Factory().PerSecondIncome(), 40.0 / 3.0, 1e-5);
    EXPECT_NEAR(model::FactoryMgr::Instance().PerSecondIncome(), 10.0 + 40.0 / 3.0, 1e-5);
    // 400 frames are about 6.7 s, so chickens are due near 0.2, 3.2 and 6.2 s.
    const auto seen = ChickenFrames(400);
    ASSERT_GE(seen.at(1).size(), 2u);
    EXPECT_LE(seen.at(1)[0] * FRAME, 0.2 + 2.5 * FRAME);
    const double interval = (seen.at(1)[1] - seen.at(1)[0]) * FRAME;
    EXPECT_GE(interval, 3.0 - 1e-4);
    EXPECT_LE(interval, 3.0 + 2.5 * FRAME);
    EXPECT_EQ(Factory().HenRoostDic().at(1).addInterval, 3.0f);
}

TEST_F(MachineInfoTest, ALockedRoostLetsNoChickenOutAndKeepsItsOffsetForLater)
{
    StartGame();
    // These 2 s are much longer than roost 2's offset of 0.4 s. If its timer ran while it was
    // locked, a chicken would come out as soon as it opened.
    auto seen = ChickenFrames(120);
    EXPECT_FALSE(seen.contains(2));
    Machine(MachineType::HenRoost, 2).Unlock();
    seen = ChickenFrames(60);
    ASSERT_TRUE(seen.contains(2));
    // Frames count from the unlock here, so the newly opened roost still waits its full 0.4 s.
    EXPECT_GE(seen.at(2)[0] * FRAME, 0.4);
    EXPECT_LE(seen.at(2)[0] * FRAME, 0.4 + 2.5 * FRAME);
}

}  // namespace
