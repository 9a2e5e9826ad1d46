#include "app/CoDelegator.h"
#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/core/Platform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Template.h"
#include "extras/LoadSceneMgr.h"
#include "extras/TimeMgr.h"
#include "game/Launch.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "tutorial/TutorialMgr.h"
#include "ui/WindowMgr.h"
#include "windows/BoostMgr.h"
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

// What the game had set up when the language manager, the first step of the start-up, announced its language.
struct FirstStepProbe {
    int calls = 0;
    double gold = -1.0;
    bool factoryBuilt = true;
    int tutorial = -1;
    bool loadingOpen = false;
    bool mainOpen = true;
    void OnLangChange(app::Payload)
    {
        ++calls;
        gold = model::CurrencyMgr::Instance().Gold();
        factoryBuilt = model::FactoryMgr::Instance().GetCurFactory() != nullptr;
        tutorial = tutorial::TutorialMgr::Instance().TutorialID();
        loadingOpen = ui::WindowMgr::Instance().IsOpen("LoadingWindow");
        mainOpen = ui::WindowMgr::Instance().IsOpen("MainWindow");
    }
};

// The fly-bonus clock as the factory's first chicken is announced from inside the factory tick.
struct ChickenProbe {
    int chickens = 0;
    float flyClockAtChicken = -1.0f;
    void OnCreateChicken(app::Payload)
    {
        if (++chickens == 1)
            flyClockAtChicken = windows::BoostMgr::Instance().curShowFlyTime;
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

TEST_F(LaunchTest, TheStartUpRunsInTheFirstFrameInItsOrder)
{
    app::LocalSave::SetString("Gold", "500");
    app::LocalSave::SetInt("TutorialID", 3);
    FirstStepProbe probe;
    app::Send::RegisterMsg(app::SendType::LangChange,
                           app::BroadcastCallBack::Bind<&FirstStepProbe::OnLangChange>(&probe));
    Step();
    // The loading state comes first; the language is announced before gold, factories and tutorial are read.
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.loadingOpen);
    EXPECT_FALSE(probe.mainOpen);
    EXPECT_EQ(probe.gold, 0.0);
    EXPECT_FALSE(probe.factoryBuilt);
    EXPECT_EQ(probe.tutorial, 0);
    // All of it within the first frame, ending in the main state.
    EXPECT_EQ(model::CurrencyMgr::Instance().Gold(), 500.0);
    EXPECT_NE(model::FactoryMgr::Instance().GetCurFactory(), nullptr);
    EXPECT_EQ(tutorial::TutorialMgr::Instance().TutorialID(), 3);
    EXPECT_TRUE(ui::WindowMgr::Instance().IsOpen("MainWindow"));
    EXPECT_FALSE(ui::WindowMgr::Instance().IsOpen("LoadingWindow"));
    EXPECT_NE(world->FindAnywhere("Factory_1(Clone)"), nullptr);
    // The clock and the scene loader have no start-up step: nothing makes them.
    EXPECT_FALSE(extras::TimeMgr::Exists());
    EXPECT_FALSE(extras::LoadSceneMgr::Exists());
    app::Send::UnregisterMsg(app::SendType::LangChange,
                             app::BroadcastCallBack::Bind<&FirstStepProbe::OnLangChange>(&probe));
}

TEST_F(LaunchTest, EachFrameTicksTheFlyBonusClockBeforeTheFactories)
{
    Step();
    ChickenProbe probe;
    app::Send::RegisterMsg(app::SendType::CreateChicken,
                           app::BroadcastCallBack::Bind<&ChickenProbe::OnCreateChicken>(&probe));
    // The first roost lets its chicken out 0.2 s after the start.
    for (int frame = 0; frame < 60 && probe.chickens == 0; ++frame)
        Step();
    ASSERT_EQ(probe.chickens, 1);
    // In the frame of the chicken the clock had already counted that frame: nothing ticked it after the factory.
    EXPECT_GT(probe.flyClockAtChicken, 0.0f);
    EXPECT_EQ(probe.flyClockAtChicken, windows::BoostMgr::Instance().curShowFlyTime);
    app::Send::UnregisterMsg(app::SendType::CreateChicken,
                             app::BroadcastCallBack::Bind<&ChickenProbe::OnCreateChicken>(&probe));
}

}  // namespace
