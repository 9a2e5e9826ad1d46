/*
 * Checks the tutorial's progress from a saved step to the hints on screen. The tests write a step
 * into the local save, call Init() to read it back, and advance with NextTutorial(), which has to
 * be given the current step to have an effect. Progress is then seen through the manager, the
 * save, the CheckTutorial message and the markers' hint objects.
 */
#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/io/Template.h"
#include "support/GameTest.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialProxy.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using tutorial::TutorialMgr;
using tutorial::TutorialType;

struct StepListener {
    std::vector<TutorialType> seen;
    // The cast throws unless the payload's first element holds exactly a TutorialType.
    void On(app::Payload p) { seen.push_back(std::any_cast<TutorialType>(p[0])); }
};

class TutorialTest : public testing_support::GameTest {
protected:
    // Bound after the base fixture has reset the singletons; a test that resets them again has to
    // fetch Instance() anew.
    TutorialMgr& mgr = TutorialMgr::Instance();

    // Builds a marker without a parent, with the type spliced between two raw strings:
    // "CollectBox" yields "tutorialType":"CollectBox" and one child named "hint".
    engine::GameObject* Marker(const char* type)
    {
        return engine::Template::Instantiate(nlohmann::json::parse(std::string(R"({"name":"marker","components":
            [{"type":"TutorialProxy","tutorialType":")") + type + R"("}],"children":[{"name":"hint"}]})"), nullptr);
    }
};

TEST_F(TutorialTest, AFreshGameStartsAtTheFirstStep)
{
    mgr.Init();
    EXPECT_EQ(mgr.TutorialID(), 0);
    EXPECT_EQ(mgr.CurTutorialType(), TutorialType::CameraFollw);
    EXPECT_TRUE(mgr.InTutorial());
}

TEST_F(TutorialTest, ASavedStepOutsideTheTutorialReadsAsItsNearestEndWithAWarning)
{
    struct SavedStep {
        int saved, read;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. Step 3
    // means finished and is valid, so it gives no warning, while 4 is read as 3 and does.
    for (const SavedStep c : {SavedStep{-1, 0}, SavedStep{-2147483647 - 1, 0}, SavedStep{0, 0}, SavedStep{2, 2},
                              SavedStep{3, 3}, SavedStep{4, 3}, SavedStep{2147483647, 3}}) {
        log.Clear();
        app::LocalSave::SetInt(TutorialMgr::TUTORIAL_ID_KEY, c.saved);
        mgr.Init();
        EXPECT_EQ(mgr.TutorialID(), c.read) << c.saved;
        EXPECT_EQ(mgr.InTutorial(), c.read < 3) << c.saved;
        EXPECT_EQ(log.ContainsPart("TutorialID: the saved step " + std::to_string(c.saved)), c.saved != c.read)
            << c.saved;
    }
    // A step below 0 starts the tutorial over, so its first step can finish again.
    app::LocalSave::SetInt(TutorialMgr::TUTORIAL_ID_KEY, -1);
    mgr.Init();
    mgr.NextTutorial(TutorialType::CameraFollw);
    EXPECT_EQ(mgr.TutorialID(), 1);
}

TEST_F(TutorialTest, StepsAdvanceOnlyInOrderAreSavedAndAnnounced)
{
    StepListener listener;
    app::Send::RegisterMsg(app::SendType::CheckTutorial, app::BroadcastCallBack::Bind<&StepListener::On>(&listener));
    mgr.Init();
    mgr.NextTutorial(TutorialType::CollectMoney);   // out of order: ignored
    EXPECT_EQ(mgr.TutorialID(), 0);
    mgr.NextTutorial(TutorialType::CameraFollw);
    mgr.NextTutorial(TutorialType::CollectMoney);
    mgr.NextTutorial(TutorialType::CollectMoney);   // the second collection is ignored
    EXPECT_EQ(mgr.TutorialID(), 2);
    EXPECT_EQ(app::LocalSave::GetInt("TutorialID", -1), 2);
    // Four calls gave two advances, and each message names the step just entered, not the one
    // finished.
    EXPECT_EQ(listener.seen, (std::vector<TutorialType>{TutorialType::CollectMoney, TutorialType::CollectBox}));
    EXPECT_TRUE(mgr.InTutorial(TutorialType::CollectBox));
    EXPECT_FALSE(mgr.InTutorial(TutorialType::CollectMoney));

    app::SingletonRegistry::ResetAll();
    TutorialMgr::Instance().Init();   // a restart resumes at the saved step
    EXPECT_EQ(TutorialMgr::Instance().TutorialID(), 2);
}

TEST_F(TutorialTest, AMarkerShowsItsHintExactlyWhileItsStepIsCurrent)
{
    app::LocalSave::SetInt("TutorialID", 1);
    mgr.Init();
    auto* money = Marker("CollectMoney");
    auto* box = Marker("CollectBox");
    EXPECT_TRUE(money->transform.Find("hint")->gameObject->ActiveSelf());   // visible on creation
    EXPECT_FALSE(box->transform.Find("hint")->gameObject->ActiveSelf());
    // One advance has to switch both existing markers, hiding the finished step's hint and showing
    // the next one.
    mgr.NextTutorial(TutorialType::CollectMoney);
    EXPECT_FALSE(money->transform.Find("hint")->gameObject->ActiveSelf());
    EXPECT_TRUE(box->transform.Find("hint")->gameObject->ActiveSelf());
}

TEST_F(TutorialTest, AfterTheLastStepNoMarkerShows)
{
    app::LocalSave::SetInt("TutorialID", 3);
    mgr.Init();
    EXPECT_FALSE(mgr.InTutorial());
    // These markers are made after the tutorial has ended, so their state on creation is what
    // counts.
    for (const char* type : {"CameraFollw", "CollectMoney", "CollectBox"})
        EXPECT_FALSE(Marker(type)->transform.Find("hint")->gameObject->ActiveSelf()) << type;
}

}  // namespace
