#include "app/Send.h"
#include "app/Subscriptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::BroadcastCallBack;
using app::Payload;
using app::Send;
using app::SendType;
using app::Subscriptions;

std::vector<std::string> calls;

struct Listener {
    std::string name;
    std::function<void()> during;   // what the handler does after recording its call
    void OnMsg(Payload)
    {
        calls.push_back(name);
        if (during)
            during();
    }
    void OnOther(Payload) { calls.push_back(name + ".other"); }
    void OnClick() { calls.push_back(name + ".click"); }
    void RegisterDirectly(SendType type) { Send::RegisterMsg(type, BroadcastCallBack::Bind<&Listener::OnMsg>(this)); }
};

class SubscriptionsTest : public testing_support::GameTest {
protected:
    SubscriptionsTest()
    {
        calls.clear();
        button = world->CreateObject("Button")->AddComponent<engine::Button>();
    }
    std::vector<std::string> Delivered(SendType type)
    {
        calls.clear();
        Send::SendMsg(type);
        return calls;
    }
    std::vector<std::string> Clicked()
    {
        calls.clear();
        button->Click();
        return calls;
    }
    using Names = std::vector<std::string>;
    Listener a{"A", {}}, b{"B", {}}, x{"X", {}}, y{"Y", {}};
    engine::Button* button = nullptr;
};

TEST_F(SubscriptionsTest, AddRegistersAtOnceAndClearUndoesEveryRecord)
{
    Subscriptions subs;
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &a);
    subs.Add<&Listener::OnOther>(SendType::GoldChange, &a);
    subs.Add<&Listener::OnClick>(button, &a);
    subs.Add<&Listener::OnClick>(static_cast<engine::Button*>(nullptr), &b);   // a missing button adds nothing
    EXPECT_EQ(subs.Count(), 3u);
    EXPECT_EQ(Delivered(SendType::SaveGame), Names{"A"});
    EXPECT_EQ(Delivered(SendType::GoldChange), Names{"A.other"});
    EXPECT_EQ(Clicked(), Names{"A.click"});

    subs.Clear();
    EXPECT_EQ(subs.Count(), 0u);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::SaveGame), 0u);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 0u);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_TRUE(Delivered(SendType::SaveGame).empty());
    EXPECT_TRUE(Clicked().empty());
}

TEST_F(SubscriptionsTest, ClearTakesOnlyItsOwnAndAReAddComesBackBehindTheOthers)
{
    Subscriptions subs;
    x.RegisterDirectly(SendType::SaveGame);
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &a);
    y.RegisterDirectly(SendType::SaveGame);
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &b);
    EXPECT_EQ(Delivered(SendType::SaveGame), (Names{"X", "A", "Y", "B"}));

    subs.Clear();
    EXPECT_EQ(Delivered(SendType::SaveGame), (Names{"X", "Y"}));

    // A window that closes and opens again: its handlers are registered anew, after everyone else's.
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &b);
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &a);
    EXPECT_EQ(Delivered(SendType::SaveGame), (Names{"X", "Y", "B", "A"}));
    subs.Clear();
    EXPECT_EQ(Delivered(SendType::SaveGame), (Names{"X", "Y"}));
}

TEST_F(SubscriptionsTest, TheDestructorUndoesWhatIsLeft)
{
    x.RegisterDirectly(SendType::SaveGame);
    {
        Subscriptions subs;
        subs.Add<&Listener::OnMsg>(SendType::SaveGame, &a);
        subs.Add<&Listener::OnClick>(button, &a);
    }
    EXPECT_EQ(Delivered(SendType::SaveGame), Names{"X"});
    EXPECT_TRUE(Clicked().empty());
}

TEST_F(SubscriptionsTest, ClearingDuringADeliveryFollowsTheBusRules)
{
    // The bus walks by index: when A's handler takes A and B away, the handler after them (C, now where B
    // was) misses this delivery, exactly as after a handler unregisters itself.
    Subscriptions subs;
    Listener c{"C", {}};
    a.during = [&subs] { subs.Clear(); };
    x.RegisterDirectly(SendType::SaveGame);
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &a);
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &b);
    c.RegisterDirectly(SendType::SaveGame);
    EXPECT_EQ(Delivered(SendType::SaveGame), (Names{"X", "A"}));
    EXPECT_EQ(subs.Count(), 0u);
    EXPECT_EQ(Delivered(SendType::SaveGame), (Names{"X", "C"}));
}

TEST_F(SubscriptionsTest, AButtonThatHasGoneIsPassedOver)
{
    Subscriptions subs;
    subs.Add<&Listener::OnClick>(button, &a);
    // Destroyed between frames, the object is kept in memory until the next frame ends, so the test can still
    // look at the button: Clear must not have touched it.
    world->DestroyImmediate(button->gameObject);
    subs.Clear();
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    EXPECT_EQ(subs.Count(), 0u);
}

TEST_F(SubscriptionsTest, UndoingAfterTheBusWasResetLeavesNoNewBusBehind)
{
    Subscriptions subs;
    subs.Add<&Listener::OnMsg>(SendType::SaveGame, &a);
    app::SingletonRegistry::ResetAll();
    subs.Clear();
    EXPECT_FALSE(Send::Exists());
}

}  // namespace
