#include "ads/LocalAdService.h"
#include "engine/io/Template.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "support/GameTest.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

namespace {

// The whole game, started as the first scene starts it, so the economy's calls reach the real windows and
// the local advertisement service.
class GameHooksTest : public testing_support::GameTest {
protected:
    GameHooksTest()
    {
        engine::Template::LoadScene("Scenes/Main");
        Step();
        model::CurrencyMgr::Instance().SetGold(1e9);
    }
    model::FactoryInfo& Factory() { return *model::FactoryMgr::Instance().GetCurFactory(); }
    bool IsOpen(const char* window) const { return ui::WindowMgr::Instance().IsOpen(window); }
    const auto& Events() const { return ads::LocalAdService::Instance().Events(); }
};

TEST_F(GameHooksTest, TheSecondCollectArmAsksForARatingAndReportsItsUnlock)
{
    Factory().CollectArmDic().at(2).TryUnlock();
    EXPECT_TRUE(IsOpen("RateWindow"));
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].name, "MachineArmUnlock");   // the first arm, on the fresh store
    EXPECT_EQ(Events()[1].name, "MachineArmUnlock");
    EXPECT_EQ(Events()[1].values, std::vector<int>{2});
}

TEST_F(GameHooksTest, TheFirstProcessingMachineShowsTheNewProductAndLaterOnesAnInterstitial)
{
    Factory().EggProcessingDic().at(1).TryUnlock();
    EXPECT_TRUE(IsOpen("NewProductWindow"));
    EXPECT_EQ(ads::LocalAdService::Instance().InterstitialShown(), 0);
    Factory().EggProcessingDic().at(2).TryUnlock();
    EXPECT_EQ(ads::LocalAdService::Instance().InterstitialShown(), 1);
    EXPECT_TRUE(IsOpen("AdOverlayWindow"));
    EXPECT_EQ(Events().back().name, "EggProcessingUnlock");
    EXPECT_EQ(Events().back().values, std::vector<int>{2});
    EXPECT_FALSE(log.ContainsPart("would "));   // nothing fell through to the logging defaults
}

}  // namespace
