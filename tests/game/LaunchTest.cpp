#include "app/CoDelegator.h"
#include "app/Send.h"
#include "engine/core/Platform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Template.h"
#include "game/Launch.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct SaveCounter {
    int saves = 0;
    void OnSaveGame(app::Payload p)
    {
        EXPECT_TRUE(p.empty());
        ++saves;
    }
};

class LaunchTest : public testing_support::GameTest {
protected:
    LaunchTest()
    {
        folder = std::filesystem::path(::testing::TempDir()) / ("launch-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::PlayerPrefs::Open(folder);
        app::Send::RegisterMsg(app::SendType::SaveGame, app::BroadcastCallBack::Bind<&SaveCounter::OnSaveGame>(&counter));
        engine::Template::LoadScene("Scenes/Main");
        scene = world->FindRoot("Launch");
    }
    ~LaunchTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    SaveCounter counter;
    engine::GameObject* scene = nullptr;
};

TEST_F(LaunchTest, CreationLogsTheBannersAndSetsThePlatformUp)
{
    ASSERT_NE(scene, nullptr);
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, " Launch Awake Begin......");
    EXPECT_EQ(log.Lines()[1].text, " TolvFrameWork Version:0.2.7");
    EXPECT_TRUE(engine::Platform().screenNeverSleeps);
    EXPECT_EQ(engine::Platform().vSyncCount, 1);
    EXPECT_EQ(engine::Platform().culture, "en-US");
    EXPECT_NE(scene->GetComponent<app::CoDelegator>(), nullptr);
    EXPECT_TRUE(scene->dontDestroyOnLoad);
}

TEST_F(LaunchTest, EachFocusLossSavesAndFlushesAndFocusGainDoesNothing)
{
    Step();
    world->SendApplicationFocus(false);
    world->SendApplicationFocus(false);
    world->SendApplicationFocus(true);
    EXPECT_EQ(counter.saves, 2);
    EXPECT_EQ(engine::PlayerPrefs::SaveCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json"));
}

TEST_F(LaunchTest, QuitSavesAndFlushes)
{
    Step();
    world->SendApplicationQuit();
    EXPECT_EQ(counter.saves, 1);
    EXPECT_EQ(engine::PlayerPrefs::SaveCount(), 1);
}

TEST_F(LaunchTest, ASecondLaunchSkipsTheDuplicateCheckButItsRoutineRunnerDoesNot)
{
    auto* second = world->CreateObject("second");
    second->AddComponent<game::Launch>();
    EXPECT_FALSE(log.Contains("has instance destory Launch"));
    // The second Launch adds a second CoDelegator, which takes its object with it.
    EXPECT_TRUE(log.Contains("has instance destory CoDelegator"));
    EXPECT_TRUE(second->IsDestroyed());
}

}  // namespace
