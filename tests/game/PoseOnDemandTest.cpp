#include "app/CommandLine.h"
#include "app/Singleton.h"
#include "engine/scene/Animator.h"
#include "game/GameSession.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

// The whole game from a committed save, headless, for `seconds` at 1/60 s; the state without its timings.
nlohmann::json PlayFromFixture(const std::string& fixture, bool poseOnDemand, int seconds)
{
    const testing_support::TempFolder save("pose-" + fixture);
    const std::filesystem::path& dir = save.Path();
    std::filesystem::copy_file(std::filesystem::path(YOLK_ASSETS_DIR) / ".." / "bench" / "fixtures" / fixture /
                                   "prefs.json",
                               dir / "prefs.json");
    app::CommandLine options;
    options.headless = true;
    options.seed = 7;
    options.saveDir = dir;
    options.assetsDir = YOLK_ASSETS_DIR;
    nlohmann::json state;
    {
        game::GameSession session;
        EXPECT_TRUE(session.Boot(options, "game_tests"));
        EXPECT_TRUE(engine::Animator::PoseOnDemand());   // a headless run poses on demand
        engine::Animator::SetPoseOnDemand(poseOnDemand);
        for (int frame = 0; frame < seconds * 60; ++frame)
            session.Frame(1.0f / 60.0f);
        state = session.State();
        session.Quit();
    }
    app::SingletonRegistry::ResetAll();
    engine::Animator::SetPoseOnDemand(false);
    for (const char* timing : {"startupMs", "firstFrameMs", "saveDir"})
        state.erase(timing);
    return state;
}

class PoseOnDemand : public ::testing::TestWithParam<const char*> {};

// Posing on demand leaves what game code may look at posed every frame; the whole state (machines on
// screen, items, animator states, particles, money) must come out the same as posing everything every frame.
TEST_P(PoseOnDemand, TheGamePlaysTheSameAsWhenEveryFrameIsPosed)
{
    const nlohmann::json everyFrame = PlayFromFixture(GetParam(), false, 40);
    const nlohmann::json onDemand = PlayFromFixture(GetParam(), true, 40);
    ASSERT_FALSE(everyFrame["onScreen"]["machines"].empty());
    ASSERT_FALSE(everyFrame["animators"].empty());
    EXPECT_EQ(onDemand.dump(1), everyFrame.dump(1));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PoseOnDemand, ::testing::Values("mid", "full"));

}  // namespace
