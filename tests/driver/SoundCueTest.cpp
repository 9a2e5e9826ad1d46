// What the player hears, through --script and --state only: the state's "audio" counts every cue by its clip.
#include "DriverTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const RICH_SAVE = R"({"int": {"TutorialID": 3}, "string": {"Gold": "1000000"}})";

nlohmann::json Play(const std::string& prefs, const std::string& script, double seconds)
{
    return driver_test::PlayFromSave(prefs, script, seconds)["audio"];
}

int Played(const nlohmann::json& audio, const std::string& clip)
{
    return audio["played"].contains(clip) ? audio["played"][clip].get<int>() : 0;
}

struct CueCase {
    const char* name;
    const char* prefs;
    const char* script;
    double seconds;
    std::vector<std::string> heard;
};
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class SoundCue : public ::testing::TestWithParam<CueCase> {};

TEST_P(SoundCue, TheEventPlaysItsCue)
{
    const CueCase& c = GetParam();
    const auto audio = Play(c.prefs, c.script, c.seconds);
    for (const std::string& clip : c.heard)
        EXPECT_GE(Played(audio, clip), 1) << clip << " in " << audio.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Events, SoundCue,
    ::testing::Values(
        CueCase{"Collect", R"({"int": {"TutorialID": 3}})",
                "wait 20\nclick Win_MainWindow/Root/Collect/btnCollect\nwait 0.5\n", 21, {"coin", "click"}},
        CueCase{"MachineBought", RICH_SAVE,
                "wait 1\nclick Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock\nwait 1\n", 3,
                {"buy", "click", "window_open"}},   // the second arm asks for a rating
        CueCase{"UpgradeInAWindow", RICH_SAVE,
                "wait 1\nclick Factory_1(Clone)/EggCollect/UpUI/Canvas/BtnUp\nwait 1\n"
                "click Win_EggCollectionWindow/Root/BG/Upgrade/#1/btnUp\nwait 0.5\n"
                "click Win_EggCollectionWindow/Root/BG/btnClose\nwait 1\n",
                4, {"window_open", "upgrade", "window_close"}},
        CueCase{"FlyingBonus", R"({"int": {"TutorialID": 3}})",
                // Seed 7's first bonus offers the speed boost.
                "wait 61\nclick Win_MainWindow/Root/FlyReward/Button\nwait 1\nads grant\n"
                "click Win_FlyRewardWindow/Root/BG/btnBoost\nwait 1\n",
                64, {"fly_arrive", "fly_reward", "ad_reward"}},
        // Cartons of 25 eggs fill the egg car, which leaves when it is full.
        CueCase{"TheFactoryAtWork", R"({"int": {"TutorialID": 3, "Factory_1_HenRoost_2": 1, "Factory_1_CollectArm_2": 1,
                "Factory_1_CollectArm_3": 1, "Factory_1_UpgradeLv_FrequencyOfChickens_1": 9}})",
                "wait 120\n", 120, {"egg", "cluck", "car"}}));

// A full factory lays eggs and catches chickens many times a second; what is heard keeps to each cue's gap.
TEST(SoundCueLimits, AmbientCuesKeepTheirGapOnAFullFactory)
{
    const std::string full = R"({"int": {"TutorialID": 3, "Factory_1_HenRoost_2": 1, "Factory_1_HenRoost_3": 1,
        "Factory_1_CollectArm_2": 1, "Factory_1_CollectArm_3": 1, "Factory_1_CollectArm_4": 1,
        "Factory_1_CollectArm_5": 1, "Factory_1_CollectArm_6": 1, "Factory_1_UpgradeLv_FrequencyOfChickens_1": 9}})";
    const double seconds = 60.0;
    const auto audio = Play(full, "wait 60\n", seconds);
    // egg 0.25 s, cluck 0.6 s, car 1 s: the most that may sound in a minute, and more than a few must.
    EXPECT_LE(Played(audio, "egg"), static_cast<int>(seconds / 0.25) + 1);
    EXPECT_LE(Played(audio, "cluck"), static_cast<int>(seconds / 0.6) + 1);
    EXPECT_LE(Played(audio, "car"), static_cast<int>(seconds / 1.0) + 1);
    EXPECT_GT(Played(audio, "egg"), 20);
    EXPECT_GT(Played(audio, "cluck"), 10);
}

TEST(SoundSwitches, AHeadlessRunHasNoDeviceAndPlaysTheMusicInItsState)
{
    const auto audio = Play(R"({"int": {"TutorialID": 3}})", "wait 1\n", 1);
    EXPECT_FALSE(audio["device"]);
    EXPECT_TRUE(audio["sound"]);
    EXPECT_EQ(audio["music"]["clip"], "music");
    EXPECT_TRUE(audio["music"]["playing"]);
}

// The stored switches are read at start and silence what they name: no effect counted, no music, no buzz.
TEST(SoundSwitches, StoredSwitchesSilenceWhatTheyName)
{
    const std::string script = "wait 20\nclick Win_MainWindow/Root/Collect/btnCollect\nwait 0.5\n";
    const auto on = Play(R"({"int": {"TutorialID": 3}})", script, 21);
    EXPECT_GE(on["vibrations"].get<int>(), 1);
    const auto off = Play(R"({"int": {"TutorialID": 3, "OpenMusic": 0, "OpenSound": 0, "OpenVirate": 0}})", script, 21);
    EXPECT_FALSE(off["sound"]);
    EXPECT_FALSE(off["vibration"]);
    EXPECT_TRUE(off["played"].empty()) << off.dump();
    EXPECT_FALSE(off["music"]["on"]);
    EXPECT_FALSE(off["music"]["playing"]);
    EXPECT_EQ(off["vibrations"], 0);
}

}  // namespace
