// Whole-game checks of the windows a player reaches by playing, through --script and --state only.
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Gold is stored as a string beside the int values. The tests below subtract prices from this
// 1000000, so changing it means changing their expected balances.
const char* const RICH_SAVE = R"({"int": {"TutorialID": 3}, "string": {"Gold": "1000000"}})";

// A test that needs a later state passes a longer script and plays it from the save again, instead
// of going on from an earlier result. The seed stays at 7 unless the caller gives one.
nlohmann::json Play(const std::string& prefs, const std::string& script, double seconds, int seed = 7)
{
    return driver_test::PlayFromSave(prefs, script, seconds, seed);
}

// Compares whole names, so a window is found only under its exact name; an empty list gives false.
bool IsOpen(const nlohmann::json& state, const std::string& window)
{
    for (const auto& w : state["windows"])
        if (w == window)
            return true;
    return false;
}

TEST(WholeGame, EachMachineUpgradeHintOpensItsUpgradeWindow)
{
    struct Case {
        const char* button;
        const char* window;
    };
    // Hints show while a level is affordable.
    const std::string save = R"({"int": {"TutorialID": 3, "Factory_1_EggProcessing_1": 1,
        "Factory_1_EggWhiteProduct_1": 1}, "string": {"Gold": "1000000"}})";
    for (const Case c : {Case{"Factory_1(Clone)/EggCollect/UpUI/Canvas/BtnUp", "EggCollectionWindow"},
                         Case{"Factory_1(Clone)/EggProcessing/EggProgress1/Machine/UpUI/Canvas/BtnUp", "EggProcessingWindow"},
                         Case{"Factory_1(Clone)/EggWhiteProcessing/EggWhiteProducts/ProteinPowder/Machine/UpUI/Canvas/BtnUp",
                              "EggWhiteProcessingWindow"}}) {
        SCOPED_TRACE(c.window);
        // The two waits add up to 2 seconds, inside the 3 given to the run. A script with longer
        // waits needs a larger number here.
        const auto state = Play(save, std::string("wait 1\nclick ") + c.button + "\nwait 1\n", 3);
        EXPECT_TRUE(IsOpen(state, c.window)) << state["windows"];
        // An open window is not enough: its first upgrade row, #0, must also have a text on its
        // button.
        EXPECT_TRUE(state["texts"].contains(std::string("Win_") + c.window + "/Root/BG/Upgrade/#0/btnUp/Text"));
    }
}

TEST(WholeGame, TheSecondArmAsksForARatingThatCloses)
{
    const std::string unlock = "wait 1\nclick Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock\nwait 1\n";
    const auto asked = Play(RICH_SAVE, unlock, 3);
    EXPECT_TRUE(IsOpen(asked, "RateWindow"));
    EXPECT_EQ(asked["gold"], 1000000.0 - 250.0);
    // The unlock is played again from the same save, with the answer added at its end. The
    // MainWindow check below shows that closing the rating leaves the main window open.
    const auto answered = Play(RICH_SAVE, unlock + "click Win_RateWindow/Root/BG/btnNo\nwait 1\n", 4);
    EXPECT_FALSE(IsOpen(answered, "RateWindow"));
    EXPECT_TRUE(IsOpen(answered, "MainWindow"));
}

TEST(WholeGame, TheFirstProcessingMachineShowsItsProductAndTheSecondAnInterstitial)
{
    const std::string first =
        "wait 1\nclick Factory_1(Clone)/EggProcessing/EggProgress1/NewLineUnlockUI/UnlockUI/Canvas/btnUnlock\nwait 1\n";
    const auto shown = Play(RICH_SAVE, first, 3);
    EXPECT_TRUE(IsOpen(shown, "NewProductWindow"));
    // The count is read while the product window is still open, before its OK button has been
    // clicked.
    EXPECT_EQ(shown["ads"]["interstitialShown"], 0);

    // The advertisement after the window fills the screen for two seconds: the second machine is bought after it.
    const std::string second =
        "click Win_NewProductWindow/Root/btnOK\nwait 2.5\n"
        "click Factory_1(Clone)/EggProcessing/EggProgress2/NewLineUnlockUI/UnlockUI/Canvas/btnUnlock\nwait 1\n";
    // The waits add up to 1 + 1 + 2.5 + 1 = 5.5 seconds, which fits in the 7 given.
    const auto both = Play(RICH_SAVE, first + second, 7);
    EXPECT_FALSE(IsOpen(both, "NewProductWindow"));
    EXPECT_EQ(both["ads"]["interstitialShown"], 1);
    // The two machines cost 500 and 2500, so 997000 is left and the advertisement has changed
    // nothing in the balance.
    EXPECT_EQ(both["gold"], 1000000.0 - 500.0 - 2500.0);
}

// The flying bonus comes by after a minute; which offer it carries depends on the seed. Each offer, granted by
// the advertisement, gives what it says.
TEST(WholeGame, TheFlyingBonusGrantsEachOfItsThreeOffers)
{
    // No Gold is set here, so that the balance after Free Cash can be compared with the grant
    // alone.
    const std::string fresh = R"({"int": {"TutorialID": 3}})";
    const std::string reach = "wait 61\nclick Win_MainWindow/Root/FlyReward/Button\nwait 1\n";
    const std::map<std::string, std::string> buttonOf{{"Free Cash", "btnCollect"}, {"Boost", "btnBoost"},
                                                      {"Income", "btnIncome"}};
    std::map<std::string, bool> granted;
    // Seeds are tried in order until three different titles have been granted, at most 40 of them.
    for (int seed = 1; seed <= 40 && granted.size() < 3; ++seed) {
        const auto offered = Play(fresh, reach, 63, seed);
        // This has to hold before the title is read, because the title is a text of that very
        // window.
        ASSERT_TRUE(IsOpen(offered, "FlyRewardWindow")) << "seed " << seed;
        const std::string title = offered["texts"]["Win_FlyRewardWindow/Root/BG/title"];
        ASSERT_TRUE(buttonOf.contains(title)) << title;
        // A repeated offer is skipped before the second, equally long run is paid for.
        if (granted.contains(title))
            continue;
        SCOPED_TRACE(title);
        // The same seed brings the same offer back, so the button picked from the first run's
        // title is there to be clicked.
        const auto after = Play(fresh, reach + "ads grant\nclick Win_FlyRewardWindow/Root/BG/" + buttonOf.at(title) +
                                           "\nwait 1\n", 64, seed);
        EXPECT_FALSE(IsOpen(after, "FlyRewardWindow"));
        EXPECT_EQ(after["ads"]["rewardedShown"], 1);
        if (title == "Free Cash") {
            EXPECT_EQ(offered["texts"]["Win_FlyRewardWindow/Root/BG/BG/txtCount"], "$4K");
            EXPECT_EQ(after["gold"], 4000.0);   // five minutes of the 13.33/s a fresh factory makes
        }
        // Each flag is compared with the title, so an offer must switch on its own boost and leave
        // the other one off.
        EXPECT_EQ(after["boosts"]["speed"]["on"], title == "Boost");
        EXPECT_EQ(after["boosts"]["income"]["on"], title == "Income");
        granted[title] = true;
    }
    // Fails when the 40 seeds run out before every offer has come up, which the loop alone would
    // let pass.
    EXPECT_EQ(granted.size(), 3u);
}

}  // namespace
