/*
 * Checks two managers that work through broadcast messages. The clock counts TimeUpdate messages
 * between its Init and Clear, and the scene loader answers a request with progress 0 at once and
 * progress 1 when the attempt ends in a later frame. The loader fixture writes its scenes to a
 * temporary asset root and records each progress value, so a test requests a scene, steps the
 * world and compares the record, the log and the root objects.
 */
#include "app/CoDelegator.h"
#include "app/Send.h"
#include "engine/io/Assets.h"
#include "extras/LoadSceneMgr.h"
#include "extras/TimeMgr.h"
#include "support/GameTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using extras::LoadSceneMgr;
using extras::TimeMgr;

class TimeMgrTest : public testing_support::GameTest {};

TEST_F(TimeMgrTest, ListensForTimeUpdateOnlyBetweenInitAndClear)
{
    app::Send::SendMsg(app::SendType::TimeUpdate);
    EXPECT_EQ(TimeMgr::Instance().TickCount(), 0);   // made on first use, not listening
    TimeMgr::Instance().Init();
    TimeMgr::Instance().Init();   // no second registration
    app::Send::SendMsg(app::SendType::TimeUpdate);
    app::Send::SendMsg(app::SendType::TimeUpdate);
    EXPECT_EQ(TimeMgr::Instance().TickCount(), 2);
    // Clear stops the counting but keeps the count: it stays 2 here, and the next Init carries on
    // to 3 instead of starting from 0.
    TimeMgr::Instance().Clear();
    app::Send::SendMsg(app::SendType::TimeUpdate);
    EXPECT_EQ(TimeMgr::Instance().TickCount(), 2);
    TimeMgr::Instance().Init();
    app::Send::SendMsg(app::SendType::TimeUpdate);
    EXPECT_EQ(TimeMgr::Instance().TickCount(), 3);
}

// A scene folder of two small scenes, and a record of the loading progress announced.
class LoadSceneMgrTest : public testing_support::GameTest {
protected:
    LoadSceneMgrTest()
    {
        std::filesystem::create_directories(assets.Path() / "Scenes");
        std::ofstream(assets.Path() / "Scenes" / "Shop.json") << R"({"roots": [{"name": "ShopRoot"}, {"name": "Counter"}]})";
        std::ofstream(assets.Path() / "Scenes" / "Yard.json") << R"({"roots": [{"name": "YardRoot"}]})";
        engine::Assets::SetRoot(assets.Path());
        app::Send::RegisterMsg(app::SendType::LoadingProgress, app::BroadcastCallBack::Bind<&LoadSceneMgrTest::OnProgress>(this));
        world->CreateObject("Old");
    }
    ~LoadSceneMgrTest() override
    {
        // The registration holds a pointer to this fixture, so it must go before the fixture does;
        // it is matched by binding the same method and object again.
        app::Send::UnregisterMsg(app::SendType::LoadingProgress,
                                 app::BroadcastCallBack::Bind<&LoadSceneMgrTest::OnProgress>(this));
    }
    // The cast needs an exact float: a sender passing a double or an int would make it throw
    // std::bad_any_cast.
    void OnProgress(app::Payload objs) { progress.push_back(std::any_cast<float>(objs[0])); }

    testing_support::TempFolder assets{"scenes"};
    std::vector<float> progress;
};

TEST_F(LoadSceneMgrTest, AnnouncesTheStartThenLoadsInTheNextFrameAndAnnouncesTheEnd)
{
    LoadSceneMgr::Instance().LoadScene("Shop");
    EXPECT_EQ(progress, (std::vector<float>{0.0f}));
    EXPECT_NE(world->FindRoot("Old"), nullptr);   // nothing replaced yet: a loading window can show
    Step();                                         // the next frame loads
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(log.Contains("Load_Scene : Shop"));
    EXPECT_EQ(world->FindRoot("Old"), nullptr);
    EXPECT_NE(world->FindRoot("ShopRoot"), nullptr);
    EXPECT_NE(world->FindRoot("Counter"), nullptr);
    Step(3);
    EXPECT_EQ(progress.size(), 2u);
}

TEST_F(LoadSceneMgrTest, ALaterLoadReplacesOneUnderWay)
{
    LoadSceneMgr::Instance().LoadScene("Shop");
    LoadSceneMgr::Instance().LoadScene("Yard");
    Step(3);
    // Each request announces its own 0, but the replaced one never announces a 1.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(world->FindRoot("ShopRoot"), nullptr);
    EXPECT_NE(world->FindRoot("YardRoot"), nullptr);
    EXPECT_FALSE(log.Contains("Load_Scene : Shop"));
}

TEST_F(LoadSceneMgrTest, AMissingSceneIsLoggedAndTheCurrentOneStays)
{
    LoadSceneMgr::Instance().LoadScene("Nowhere");
    Step(3);
    EXPECT_TRUE(log.Contains("Failed Load_Scene from Scenes/Nowhere"));
    EXPECT_NE(world->FindRoot("Old"), nullptr);
    // A failed load still ends with 1, so a listener waiting for the end is not left hanging.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
}

}  // namespace
