/*
 * Checks rewarded and interstitial advertisements through MyAdManager, with the local service in
 * its none, grant and simulated modes and with a replacement service. The fixture builds the UI
 * panels, and Request asks for a reward whose two actions count into `granted` and `failed`. Tests
 * then step the game's time and compare those counters with the tip, the overlay panel and the
 * service's shown counts. A test that sets no mode runs the simulated one.
 */
#include "ads/AdOverlayWindow.h"
#include "ads/LocalAdService.h"
#include "ads/MyAdManager.h"
#include "app/LocalSave.h"
#include "engine/io/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/TolvMsgTipWindow.h"
#include "ui/WindowMgr.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using ads::LocalAdService;
using ads::MyAdManager;
using Mode = LocalAdService::Mode;

class AdsTest : public testing_support::GameTest {
protected:
    AdsTest()
    {
        engine::Template::Instantiate(nlohmann::json::parse(R"({"name":"UIRoot","components":[{"type":"UIRootTwoD"}],
            "children":[{"name":"NormalPanel","components":[{"type":"Canvas","sortingOrder":0}]},
                        {"name":"ModalPanel","components":[{"type":"Canvas","sortingOrder":1}]},
                        {"name":"TipsPanel","components":[{"type":"Canvas","sortingOrder":2}]},
                        {"name":"SystemPanel","components":[{"type":"Canvas","sortingOrder":3}]}]})"),
                                      nullptr);
    }
    LocalAdService& service = LocalAdService::Instance();
    int granted = 0;
    int failed = 0;
    void Request()
    {
        MyAdManager::ShowRewardAD(ads::AdType::Upgrade, [this] { ++granted; }, [this] { ++failed; });
    }
    bool TipOpen() const { return ui::WindowMgr::Instance().IsOpen("TolvMsgTipWindow"); }
};

TEST_F(AdsTest, WithNothingReadyTheTipShowsOnceAndNothingIsGranted)
{
    service.mode = Mode::None;
    Request();
    EXPECT_TRUE(TipOpen());
    EXPECT_EQ(ui::TolvMsgTipWindow::Instance()->txtTitle->text, "No Ad Ready!");
    // Stepping past the tip's life also gives a late or repeated callback time to show up, so
    // `failed` at exactly 1 means one call.
    StepSeconds(3.0);
    EXPECT_FALSE(TipOpen());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(service.RewardedShown(), 0);
    EXPECT_EQ(ui::WindowMgr::Instance().OpenList().size(), 0u);
}

TEST_F(AdsTest, GrantModeRunsTheDoneActionOnceOnTheNextFrame)
{
    service.mode = Mode::Grant;
    Request();
    // The request itself grants nothing; the done action waits for the next step, so code after
    // the call runs before the reward.
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(TipOpen());
    Step();
    EXPECT_EQ(granted, 1);
    Step(10);
    EXPECT_EQ(granted, 1);
    Request();
    Step();
    EXPECT_EQ(granted, 2);   // granted once per call, and every call counts
    EXPECT_EQ(app::LocalSave::GetInt("Reward", 0), 2);
}

TEST_F(AdsTest, AShownCountSavedAtTheLargestIntStaysThere)
{
    service.mode = Mode::Grant;
    // One more than this value would overflow a signed int, so the count has to stop here while
    // the reward is still granted.
    app::LocalSave::SetInt("Reward", std::numeric_limits<int>::max());
    Request();
    Step();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(service.RewardedShown(), std::numeric_limits<int>::max());
}

TEST_F(AdsTest, SimulateModeShowsALabelledPanelForFiveSecondsThenGrants)
{
    Request();
    auto* overlay = ads::AdOverlayWindow::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->Playing());
    EXPECT_EQ(overlay->txtTitle->text, "Ad");
    EXPECT_EQ(overlay->txtCountdown->text, "5");
    world->Clock().timeScale = 0.0f;   // the panel counts real time
    StepSeconds(4.9);
    EXPECT_EQ(granted, 0);
    // With 0.1 seconds left the countdown still reads 1, so it rounds up; the next 0.2 seconds
    // reach 5.1 and pass the end.
    EXPECT_EQ(overlay->txtCountdown->text, "1");
    StepSeconds(0.2);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(overlay->hasOpen);
    EXPECT_EQ(service.RewardedShown(), 1);
}

TEST_F(AdsTest, ClosingThePanelEarlyEarnsNothing)
{
    Request();
    StepSeconds(1.0);
    ads::AdOverlayWindow::Instance()->btnClose->Click();
    // Together with the second before the close this makes 7 seconds, past the 5 at which an open
    // panel would have granted.
    StepSeconds(6.0);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(ads::AdOverlayWindow::Instance()->hasOpen);
}

TEST_F(AdsTest, InterstitialsShowForTwoSecondsAtMostOnceAMinute)
{
    MyAdManager::ShowInterstitialAD();
    auto* overlay = ads::AdOverlayWindow::Instance();
    EXPECT_TRUE(overlay->Playing());
    StepSeconds(2.1);
    EXPECT_FALSE(overlay->hasOpen);
    MyAdManager::ShowInterstitialAD();   // too soon
    EXPECT_FALSE(overlay->hasOpen);
    // This is 2.1 + 58.0 = 60.1 seconds after the first showing but only about 58 after it closed,
    // so the minute runs from the showing. The refused request in between does not restart it.
    StepSeconds(58.0);
    MyAdManager::ShowInterstitialAD();
    EXPECT_TRUE(overlay->hasOpen);
    EXPECT_EQ(service.InterstitialShown(), 2);

    service.mode = Mode::Grant;
    // Longer than the minute, so the unchanged count comes from the mode and not from the waiting
    // time.
    StepSeconds(70.0);
    MyAdManager::ShowInterstitialAD();
    EXPECT_EQ(service.InterstitialShown(), 2);   // only the simulated service shows them
}

TEST_F(AdsTest, CustomEventsAreLoggedAndKeptInOrder)
{
    service.TrackCustomEvent("MachineArmUnlock", {2});
    service.TrackCustomEvent("EggProductUnlock", {4});
    ASSERT_EQ(service.Events().size(), 2u);
    EXPECT_EQ(service.Events()[1].name, "EggProductUnlock");
    EXPECT_EQ(service.Events()[1].values, std::vector<int>{4});
    EXPECT_TRUE(log.Contains("Custom event MachineArmUnlock [2]"));
    nlohmann::json state;
    service.AddState(state);
    EXPECT_EQ(state["events"][0]["values"][0], 2);
    EXPECT_EQ(state["ads"]["mode"], "simulate");
}

TEST_F(AdsTest, AnInstalledServiceReplacesTheLocalOne)
{
    struct NeverReady : ads::IAdService {
        int shows = 0;
        bool IsRewardReady() const override { return false; }
        // Drops both actions, so neither counter can move, and the tip seen below comes from
        // outside the service.
        void ShowReward(std::string_view placement, Action, Action) override
        {
            ++shows;
            EXPECT_EQ(placement, "Upgrade");
        }
        void ShowInterstitial() override {}
        void ShowBanner() override {}
        void HideBanner() override {}
        void TrackCustomEvent(std::string_view, const std::vector<int>&) override {}
    } fake;
    MyAdManager::SetService(&fake);
    Request();
    // Must come before `fake` leaves scope, or the manager would keep a pointer to a dead object.
    MyAdManager::SetService(nullptr);
    EXPECT_EQ(fake.shows, 1);   // passed on even though nothing was ready
    EXPECT_TRUE(TipOpen());
    EXPECT_EQ(granted, 0);
}

}  // namespace
