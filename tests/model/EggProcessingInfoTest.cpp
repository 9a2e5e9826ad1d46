/*
 * Follows an egg processing machine through its cycle: an egg is caught from the store, the
 * finished catch announces a plate, the plate comes back through AddPlate, and its processing
 * yields one white and one yolk, which leave as jars in threes. No view runs here, so the tests
 * hand plates back or call CheckWhiteAndYolk themselves. The timers move only through Tick, and
 * FramesUntil turns their length into a number of frames. Saved unlocks and levels must be in
 * place before StartGame.
 */
#include "ModelTest.h"

#include "app/Send.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::SendType;
using model::EggProcessingInfo;
using model::UpgradeDataType;

class EggProcessingInfoTest : public model_testing::ModelTest {
protected:
    EggProcessingInfo& Machine(int id = 1) { return Factory().EggProcessingDic().at(id); }
    void StartWithMachine(int id = 1)
    {
        SaveUnlocked("Factory_1_EggProcessing_" + std::to_string(id));
        StartGame();
    }
    // The frame (from 1) in which `done` first holds; 0 when it does not within `limit` frames.
    int FramesUntil(const std::function<bool()>& done, float dt = FRAME, int limit = 2000)
    {
        // A frame runs before each check, so a condition that already holds and stays true gives
        // 1. The result 0 is therefore free to mean that the limit was reached.
        for (int frame = 1; frame <= limit; ++frame) {
            Tick(1, dt);
            if (done())
                return frame;
        }
        return 0;
    }
};

// A timer "takes" T when it advances for the frames that first reach T of real time; the next frame
// notices and completes. So the frames between start and completion, k, satisfy k dt >= T > (k - 1) dt,
// with one frame of slack when T is a whole number of frames (single-precision sums may fall just short).
void ExpectTakes(int advancingFrames, double seconds, float dt)
{
    // For 3.03 seconds at 1/64 second a frame, 194 frames fit: 194/64 is 3.03125, and 193/64 is
    // 3.015625, still short of it.
    EXPECT_GE(advancingFrames * static_cast<double>(dt), seconds - 1e-6) << advancingFrames << " frames";
    EXPECT_LE((advancingFrames - 1) * static_cast<double>(dt), seconds + 1e-6) << advancingFrames << " frames";
}

TEST_F(EggProcessingInfoTest, APlateTakes303SecondsAndACatch23266AtLevelZero)
{
    StartWithMachine();
    for (const float dt : {FRAME, 1.0f / 64.0f}) {
        SCOPED_TRACE(dt);
        EggProcessingInfo& m = Machine();
        // Timers advance at this rate, so a plate with 1.515 seconds of work takes 1.515 / 0.5 =
        // 3.03 seconds.
        ASSERT_EQ(m.profitSpeed, 0.5f);
        // The second round starts with the whites left by the first, so the count is compared with
        // this value and not with zero.
        const int whites = m.whiteCount;
        m.AddPlate();
        ASSERT_TRUE(m.onProcessing);
        const int plateDone = FramesUntil([&] { return m.whiteCount == whites + 1; }, dt);
        ASSERT_GT(plateDone, 0);
        ExpectTakes(plateDone - 1, 3.03, dt);

        m.AddEgg();
        // Fills the attempt timer so that the very next frame tries a catch. Otherwise the wait
        // for the attempt would come first and the single Tick below would not be enough.
        m.checkCatchTimer = m.checkCatchInterval;
        // The counts of exactly one below must not include messages from the plate or from an
        // earlier round.
        bus->Clear();
        Tick(1, dt);
        ASSERT_EQ(bus->Count(SendType::CatchEgg), 1);
        const int catchDone = FramesUntil([&] { return bus->Count(SendType::AddPlate) == 1; }, dt);
        ASSERT_GT(catchDone, 0);
        ExpectTakes(catchDone - 1, 2.3266, dt);
        // Hand the plate back, as the view does, and let the machine go idle for the next round.
        m.AddPlate();
        // A machine still at work would make the next round's plate wait, and the measured time
        // would be too long.
        FramesUntil([&] { return !m.onProcessing; }, dt);
    }
}

TEST_F(EggProcessingInfoTest, TheWorkProcessAttributeSpeedsEveryTimer)
{
    SaveLevel(UpgradeDataType::ProcessingWorkProcess, 1, 20);
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    // Eleven times the rate at level zero. A plate now takes 1.515 / 5.5, about 0.275 seconds,
    // which is 17.6 frames of 1/64 second and so 18 whole ones.
    EXPECT_EQ(m.profitSpeed, 5.5f);
    EXPECT_FLOAT_EQ(m.GetCostEggSpeed(), 1.815f / 5.5f);
    m.AddPlate();
    const int done = FramesUntil([&] { return m.whiteCount == 1; }, 1.0f / 64.0f);
    ExpectTakes(done - 1, 1.515 / 5.5, 1.0f / 64.0f);
}

TEST_F(EggProcessingInfoTest, AnEmptyStoreNeverCatchesButTheAttemptTimerCycles)
{
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    float highest = 0;
    int resets = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = m.checkCatchTimer;
        Tick();
        highest = std::max(highest, m.checkCatchTimer);
        // The timer only falls when it is reset, so each drop between two frames counts as one
        // attempt.
        resets += m.checkCatchTimer < before;
    }
    EXPECT_EQ(bus->Count(SendType::CatchEgg), 0);
    EXPECT_FALSE(m.onCatchEgg);
    // One attempt takes 1.954 seconds, so about five fit into the run; asking for four leaves room
    // for the frames at either end.
    EXPECT_GE(resets, 4);   // 10 s at 0.977 / 0.5 s an attempt
    EXPECT_GE(highest, m.checkCatchInterval);
}

TEST_F(EggProcessingInfoTest, ALockedMachineIgnoresItsTick)
{
    StartGame();
    EggProcessingInfo& m = Machine();
    m.AddEgg();
    m.AddPlate();
    const float processing = m.processingTimer;
    const float attempt = m.checkCatchTimer;
    Tick(600);
    EXPECT_EQ(m.processingTimer, processing);
    EXPECT_EQ(m.checkCatchTimer, attempt);
    // Adding an egg works on a locked machine; it is only the passing of time that has no effect.
    EXPECT_EQ(m.eggNumber, 1);
    EXPECT_EQ(bus->Count(SendType::CatchEgg), 0);
}

TEST_F(EggProcessingInfoTest, StoresNeverPassTheirCapacities)
{
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    // More calls than either store can hold, so the surplus shows that adding to a full store
    // changes nothing.
    for (int i = 0; i < 30; ++i) {
        m.AddEgg();
        m.AddExEgg();
    }
    EXPECT_EQ(m.eggNumber, 9);
    EXPECT_FALSE(m.CanAddEgg());
    EXPECT_EQ(m.exEggNumber, 20);
    EXPECT_FALSE(m.CanAddExEgg());
}

TEST_F(EggProcessingInfoTest, TheExtraStoreTextCountsUntilFull)
{
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    EXPECT_EQ(m.GetExEggDesc(), "0/20");
    for (int i = 0; i < 19; ++i)
        m.AddExEgg();
    EXPECT_EQ(m.GetExEggDesc(), "19/20");
    m.AddExEgg();
    EXPECT_EQ(m.GetExEggDesc(), "Max");
    m.CollectExEgg();
    EXPECT_EQ(m.GetExEggDesc(), "0/20");
}

TEST_F(EggProcessingInfoTest, RaisingTheStorageLimitTurnsMaxBackIntoACount)
{
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    for (int i = 0; i < 20; ++i)
        m.AddExEgg();
    ASSERT_EQ(m.GetExEggDesc(), "Max");
    // Goes through although this test gives the player no gold.
    m.UpgradeDataDic().at(UpgradeDataType::ProcessingStorageLimit).Upgrade(true);
    EXPECT_EQ(m.exMaxEggNumber, 40);
    // The stored 20 stay and only the limit doubles, so the text has to be worked out from both
    // numbers each time.
    EXPECT_EQ(m.GetExEggDesc(), "20/40");
    // Every processing machine is refreshed, not only the one whose attribute changed.
    EXPECT_EQ(Machine(2).exMaxEggNumber, 20);   // its own attribute is still at 0
}

TEST_F(EggProcessingInfoTest, APlateWaitsWhileAnotherIsProcessedAndAThirdIsIgnored)
{
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    m.AddPlate();
    EXPECT_EQ(bus->Count(SendType::ProcessingEgg), 1);
    m.AddPlate();
    EXPECT_TRUE(m.havePlate);
    m.AddPlate();
    EXPECT_EQ(bus->Count(SendType::ProcessingEgg), 1);

    // The waiting plate starts after the processing ends and the 0.3 s pause (0.6 s at half speed) passes.
    const int ended = FramesUntil([&] { return !m.onProcessing; });
    // Zero would mean that the processing never ended, and the steps after it would then measure
    // nothing.
    ASSERT_GT(ended, 0);
    EXPECT_TRUE(m.havePlate);
    const int started = FramesUntil([&] { return m.onProcessing; });
    ExpectTakes(started - 1, 0.6, FRAME);
    EXPECT_FALSE(m.havePlate);
    // Three plates were added but only two runs were announced, so the third was dropped and not
    // queued.
    EXPECT_EQ(bus->Count(SendType::ProcessingEgg), 2);
    // Only the first plate has been finished; the second has just started and adds its white and
    // yolk at its end.
    EXPECT_EQ(m.whiteCount, 1);
    EXPECT_EQ(m.yolkCount, 1);
}

TEST_F(EggProcessingInfoTest, CheckPlateStartsOnlyAWaitingPlate)
{
    StartWithMachine();
    EggProcessingInfo& m = Machine();
    m.CheckPlate();
    EXPECT_FALSE(m.onProcessing);
    // Set by hand because AddPlate on an idle machine would start the plate at once and leave none
    // waiting.
    m.havePlate = true;
    m.CheckPlate();
    EXPECT_TRUE(m.onProcessing);
    EXPECT_FALSE(m.havePlate);
}

TEST_F(EggProcessingInfoTest, EveryThirdWhiteAndYolkLeaveAsJarsWhiteFirst)
{
    // Machine 2 in factory 1 makes the two payload numbers differ, so the loop below would notice
    // if they were swapped.
    StartWithMachine(2);
    EggProcessingInfo& m = Machine(2);
    m.whiteCount = 2;
    m.yolkCount = 2;
    m.CheckWhiteAndYolk();
    EXPECT_EQ(bus->Count(SendType::AddEggWhite), 0);
    m.whiteCount = 3;
    m.yolkCount = 3;
    m.CheckWhiteAndYolk();
    EXPECT_EQ(bus->Sequence({SendType::AddEggWhite, SendType::AddEggYolk}),
              (std::vector<SendType>{SendType::AddEggWhite, SendType::AddEggYolk}));
    EXPECT_EQ(m.whiteCount, 0);
    EXPECT_EQ(m.yolkCount, 0);
    // Runs over everything the bus recorded, so a message of another type with a different payload
    // would fail here too.
    for (const auto& sent : bus->messages) {
        ASSERT_EQ(sent.payload.size(), 2u);
        EXPECT_EQ(std::any_cast<int>(sent.payload[0]), 1);
        EXPECT_EQ(std::any_cast<int>(sent.payload[1]), 2);
    }
}

TEST_F(EggProcessingInfoTest, AnEggCaughtIsTakenFromTheStoreAndAnnounced)
{
    StartWithMachine(3);
    EggProcessingInfo& m = Machine(3);
    // With an empty store the call does nothing, so it needs no check by the caller.
    m.StartCatchEgg();
    EXPECT_FALSE(m.onCatchEgg);
    m.AddEgg();
    m.AddEgg();
    m.StartCatchEgg();
    EXPECT_TRUE(m.onCatchEgg);
    // The egg leaves the store when the catch starts, not when the catch is finished.
    EXPECT_EQ(m.eggNumber, 1);
    const auto sent = bus->Of(SendType::CatchEgg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[0]), 1);
    EXPECT_EQ(std::any_cast<int>(sent[0].payload[1]), 3);
}

TEST_F(EggProcessingInfoTest, TheUpgradeHintFollowsEitherAttribute)
{
    StartWithMachine();
    EXPECT_FALSE(Machine().CanUpgrade());
    // Enough for the cheaper attribute only, so the hint must appear as soon as one of the two can
    // be paid for.
    model::CurrencyMgr::Instance().SetGold(28);   // the work process costs 27.224, the storage 85.26
    EXPECT_TRUE(Machine().CanUpgrade());
}

}  // namespace
