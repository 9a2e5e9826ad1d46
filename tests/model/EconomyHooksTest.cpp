/*
 * Checks where the model's calls for tracking, windows and ads go. With nothing installed,
 * model::Hooks() answers with an implementation that only logs "would ..." lines. A
 * RecordingEconomyHooks object takes its place while it lives, and a reset of the singletons
 * empties the slot again.
 */
#include "app/Singleton.h"
#include "model/CurrencyMgr.h"
#include "model/EconomyHooks.h"
#include "model/FactoryMgr.h"
#include "model/RecordingEconomyHooks.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

class EconomyHooksTest : public testing_support::GameTest {};

TEST_F(EconomyHooksTest, WithoutAnInstalledImplementationTheModelLogsWhatWouldHappen)
{
    model::CurrencyMgr::Instance().Init();
    model::FactoryMgr::Instance().Init();
    // Starting the factories already unlocks the first arm, so this line is logged before the test
    // unlocks anything itself.
    EXPECT_TRUE(log.Contains("would track MachineArmUnlock [1]"));
    model::FactoryInfo& factory = *model::FactoryMgr::Instance().GetCurFactory();
    factory.EggProcessingDic().at(1).Unlock();
    EXPECT_TRUE(log.Contains("would open NewProductWindow (EggProcessing, 1, 100)"));
    EXPECT_TRUE(log.Contains("would track EggProcessingUnlock [1]"));
    factory.EggProcessingDic().at(2).Unlock();
    EXPECT_TRUE(log.Contains("would show an interstitial ad"));
    factory.CollectArmDic().at(2).Unlock();
    EXPECT_TRUE(log.Contains("would open RateWindow"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(EconomyHooksTest, AnInstalledImplementationReplacesTheLogUntilRemovedOrReset)
{
    model::RecordingEconomyHooks outer;
    {
        // Installations nest: construction puts the new recorder in front, and the end of the
        // scope brings the outer one back.
        model::RecordingEconomyHooks inner;
        EXPECT_EQ(&model::Hooks(), &inner);
        model::Hooks().ShowInterstitial();
        EXPECT_EQ(inner.Count(model::RecordingEconomyHooks::Kind::Interstitial), 1);
    }
    EXPECT_EQ(&model::Hooks(), &outer);
    model::Hooks().OpenRateWindow();
    EXPECT_EQ(outer.Count(model::RecordingEconomyHooks::Kind::RateWindow), 1);
    EXPECT_FALSE(log.ContainsPart("would"));

    // The outer recorder is still alive here, so it is the reset and not a destructor that empties
    // the slot.
    app::SingletonRegistry::ResetAll();
    EXPECT_EQ(model::EconomyHookSlot::Installed(), nullptr);
    model::Hooks().OpenRateWindow();
    EXPECT_TRUE(log.Contains("would open RateWindow"));
}

}  // namespace
