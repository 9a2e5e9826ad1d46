/*
 * Runs the `Send` message bus through its delivery rules: handlers are registered under a
 * `SendType`, a send calls them in turn, and the names they push into `calls` are compared with
 * the expected order. The handlers are methods of small listeners, whose optional `during` action
 * changes the bus, throws or sends again in the middle of a delivery. The record lives at
 * namespace scope, so the fixture empties it before each of its tests. The last test stands apart
 * and checks the names and numbering of the identifiers.
 */
#include "app/Send.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::BroadcastCallBack;
using app::Payload;
using app::Send;
using app::SendType;

std::vector<std::string> calls;
// Only addresses, kept to be compared with each other. The payload need not outlive its send, so
// they must not be read through afterwards.
std::vector<const std::any*> arrays;

struct Listener {
    std::string name;
    std::function<void()> during;   // what the handler does after recording its call
    void OnMsg(Payload p)
    {
        calls.push_back(name);
        arrays.push_back(p.data());
        if (during)
            during();
    }
    void OnOther(Payload) { calls.push_back(name + ".other"); }
    // Builds a new handler value on each call. Unregistering with such a value works because
    // handlers compare by target and method.
    BroadcastCallBack Handler() { return BroadcastCallBack::Bind<&Listener::OnMsg>(this); }
};

class SendTest : public testing_support::GameTest {
protected:
    SendTest()
    {
        calls.clear();
        arrays.clear();
    }
    Listener a{"A", {}}, b{"B", {}}, c{"C", {}}, d{"D", {}};
};

TEST_F(SendTest, DeliversInRegistrationOrderWithTheSameArray)
{
    for (Listener* l : {&a, &b, &c})
        Send::RegisterMsg(SendType::GoldChange, l->Handler());
    Send::SendMsg(SendType::GoldChange, {1.0, 2.0});
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(arrays.size(), 3u);
    EXPECT_EQ(arrays[0], arrays[1]);
    EXPECT_EQ(arrays[1], arrays[2]);
}

TEST_F(SendTest, PayloadValuesKeepTheirExactTypes)
{
    struct Reader {
        int factory = 0;
        SendType kind{};
        void On(Payload p)
        {
            // `any_cast` throws unless the stored type is exactly the one asked for, so a payload
            // that turned 1 into a double would fail here.
            factory = std::any_cast<int>(p[0]);
            kind = std::any_cast<SendType>(p[1]);
        }
    } reader;
    Send::RegisterMsg(SendType::MachineUnlock, BroadcastCallBack::Bind<&Reader::On>(&reader));
    Send::SendMsg(SendType::MachineUnlock, {1, SendType::LangChange});
    EXPECT_EQ(reader.factory, 1);
    EXPECT_EQ(reader.kind, SendType::LangChange);
}

TEST_F(SendTest, AHandlerThatUnregistersItselfMakesTheNextOneMissThisDeliveryOnly)
{
    // The walk goes by index: B at 1 removes itself, C slides from 2 to 1, and the walk moves on
    // to 2, which is now D. Nothing is removed in the second send, so C is called again.
    b.during = [this] { Send::UnregisterMsg(SendType::SaveGame, b.Handler()); };
    for (Listener* l : {&a, &b, &c, &d})
        Send::RegisterMsg(SendType::SaveGame, l->Handler());
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "D"}));
    calls.clear();
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(SendTest, AHandlerRegisteredDuringDeliveryIsCalledInThatDelivery)
{
    // The new entry lands behind B while the walk is still at A, so a walk that fixed its end
    // beforehand would miss C.
    a.during = [this] { Send::RegisterMsg(SendType::SaveGame, c.Handler()); };
    Send::RegisterMsg(SendType::SaveGame, a.Handler());
    Send::RegisterMsg(SendType::SaveGame, b.Handler());
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SendTest, HandlersCompareByTargetAndMethod)
{
    Send::RegisterMsg(SendType::SaveGame, a.Handler());
    Send::RegisterMsg(SendType::SaveGame, a.Handler());   // a duplicate keeps one entry
    Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Bind<&Listener::OnOther>(&a));
    Send::RegisterMsg(SendType::SaveGame, b.Handler());
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::SaveGame), 3u);
    Send::UnregisterMsg(SendType::SaveGame, a.Handler());   // a freshly made handler value
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.other", "B"}));
}

TEST_F(SendTest, UnknownOrEmptyKeysAndUnknownHandlersAreHarmless)
{
    Send::SendMsg(SendType::TimeUpdate);
    Send::UnregisterMsg(SendType::TimeUpdate, a.Handler());
    Send::RegisterMsg(SendType::TimeUpdate, a.Handler());
    Send::UnregisterMsg(SendType::TimeUpdate, a.Handler());
    Send::SendMsg(SendType::TimeUpdate);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 0u);
}

TEST_F(SendTest, AThrowingHandlerStopsTheDelivery)
{
    // `OnMsg` records its name before it runs `during`, so A is in `calls` although it throws.
    a.during = [] { throw std::runtime_error("boom"); };
    Send::RegisterMsg(SendType::SaveGame, a.Handler());
    Send::RegisterMsg(SendType::SaveGame, b.Handler());
    EXPECT_THROW(Send::SendMsg(SendType::SaveGame), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(SendTest, NestedSendsAreDeliveredCompletelyFirst)
{
    a.during = [] { Send::SendMsg(SendType::LangChange); };
    Send::RegisterMsg(SendType::SaveGame, a.Handler());
    Send::RegisterMsg(SendType::SaveGame, b.Handler());
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&Listener::OnOther>(&c));
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C.other", "B"}));
}

TEST(SendTypeNames, EveryIdentifierHasItsName)
{
    EXPECT_EQ(app::ToString(SendType::TimeUpdate), "TimeUpdate");
    EXPECT_EQ(app::ToString(SendType::CheckTutorial), "CheckTutorial");
    // The identifiers count from 1, so the last one's value equals the count. The loop below
    // relies on this for its bounds.
    EXPECT_EQ(static_cast<int>(SendType::CheckTutorial), app::SEND_TYPE_COUNT);
    for (int i = 1; i <= app::SEND_TYPE_COUNT; ++i)
        EXPECT_FALSE(app::ToString(static_cast<SendType>(i)).empty()) << i;
}

}  // namespace
