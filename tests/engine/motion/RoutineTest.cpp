/*
 * Runs coroutines on a component, steps the world frame by frame and checks when each one resumes
 * or stops. The coroutines add lines to a shared trace, often with the frame number, and the tests
 * compare that trace with the expected order. Later tests cover stopping, by handle, name or
 * routine object and through the component's own life, as well as the reuse of coroutine frames
 * and handles. Expected frame numbers rest on a step of one sixtieth of a second.
 */
#include "engine/core/GameObject.h"
#include "engine/motion/Routine.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Host : engine::Component {};

class RoutineTest : public testing_support::GameTest {
protected:
    // The base fixture is constructed before this initializer runs, so the world already exists
    // here.
    Host* host = world->CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> trace;

    // The coroutine keeps its own copy of seconds but reaches the trace through the fixture, which
    // therefore has to outlive it.
    engine::Routine Waits(float seconds)
    {
        trace.push_back("begin");
        co_await engine::Wait(seconds);
        trace.push_back("end@" + std::to_string(world->Clock().frameCount));
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait)
{
    host->StartRoutine(Waits(1.0f));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, WaitResumesInTheFirstFrameAtWhichTheTimeHasPassed)
{
    struct Case { float seconds; long frame; };
    // At 60 frames a second 0.5 s is 30 frames. 0.01 s is 0.6 of a frame and rounds up to 1, and a
    // wait of 0 still takes one frame.
    for (const Case c : {Case{0.5f, 30}, Case{1.5f, 90}, Case{0.01f, 1}, Case{0.0f, 1}}) {
        trace.clear();
        const long start = world->Clock().frameCount;
        host->StartRoutine(Waits(c.seconds));
        // Two frames more than needed, so a late resumption shows up as a wrong frame number
        // instead of a missing entry.
        Step(static_cast<int>(c.frame) + 2);
        ASSERT_EQ(trace.size(), 2u) << c.seconds;
        EXPECT_EQ(trace[1], "end@" + std::to_string(start + c.frame)) << c.seconds;
    }
}

TEST_F(RoutineTest, GameWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot)
{
    world->Clock().timeScale = 0.0f;
    bool realDone = false;
    // The coroutine reaches its captures through the lambda object, so the lambda has to be a
    // named local that lives until the routine ends. A temporary would be gone at the first
    // resumption.
    auto real = [&]() -> engine::Routine {
        co_await engine::WaitRealtime(0.5f);
        realDone = true;
    };
    host->StartRoutine(Waits(0.1f));
    host->StartRoutine(real());
    Step(40);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(trace.size(), 1u);   // the scaled wait never ends at time scale 0
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd)
{
    auto child = [&]() -> engine::Routine {
        trace.push_back("child");
        co_await engine::Wait(0.5f);
        trace.push_back("child done");
    };
    auto parent = [&]() -> engine::Routine {
        // The child runs at once up to its own wait. When it ends in frame 30, the parent goes on
        // in that same frame, not one later.
        co_await child();
        trace.push_back("parent after child @" + std::to_string(world->Clock().frameCount));
    };
    host->StartRoutine(parent());
    Step(31);
    EXPECT_EQ(trace, (std::vector<std::string>{"child", "child done", "parent after child @30"}));
}

TEST_F(RoutineTest, StopsByHandleByNameAndWhenItsComponentIsDisabledOrDestroyed)
{
    const auto h = host->StartRoutine(Waits(0.1f));
    host->StopRoutine(h);
    host->StartRoutine(Waits(0.1f), "named");
    host->StopRoutine(std::string_view("named"));
    host->StartRoutine(Waits(0.1f));
    host->SetEnabled(false);
    // Enabling the component again must not revive the routine that disabling it stopped.
    host->SetEnabled(true);
    auto* other = world->CreateObject("other")->AddComponent<Host>();
    other->StartRoutine(Waits(0.1f));
    world->Destroy(other->gameObject);
    // 20 frames are a third of a second, well past the waits of 0.1 s, so a surviving routine
    // would have added its end to the trace.
    Step(20);
    EXPECT_EQ(trace, (std::vector<std::string>(4, "begin")));
    EXPECT_EQ(world->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsByTheRoutineObjectItWasStartedFrom)
{
    engine::Routine r = Waits(0.1f);
    host->StartRoutine(r);
    EXPECT_EQ(world->Routines().RunningCount(), 1u);
    host->StopRoutine(r);
    Step(20);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartOthersWhileRunning)
{
    engine::RoutineHandle self;
    // The handle is captured by reference because it is known only once StartRoutine returns.
    // Waiting a frame first makes sure it is assigned before the body uses it.
    auto stopper = [&]() -> engine::Routine {
        co_await engine::NextFrame();
        host->StartRoutine(Waits(0.0f));
        host->StopRoutine(self);
        trace.push_back("runs on to its next wait");   // stopping only takes effect at the next suspension
        co_await engine::NextFrame();
        trace.push_back("never");
    };
    self = host->StartRoutine(stopper());
    Step(3);
    // The stopper resumes in frame 1 and starts the other routine there, whose wait of 0 then ends
    // in frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "runs on to its next wait", "end@2"}));
}

TEST_F(RoutineTest, RoutinesStartedOverAndOverReuseTheFramesOfEndedOnes)
{
    auto child = [&]() -> engine::Routine { co_await engine::Wait(0.05f); };
    auto parent = [&]() -> engine::Routine {
        co_await child();
        co_await engine::NextFrame();
    };
    const auto round = [&] {
        for (int i = 0; i < 3; ++i)
            host->StartRoutine(parent());
        // A parent needs 3 frames for the child's 0.05 s and one more for itself, so all of them
        // have ended after 10.
        Step(10);
    };
    round();
    // The count is taken after a first round, which has made the blocks that three parents and
    // three children need at the same time.
    const std::size_t made = engine::RoutineFramePool().BlocksMade();
    EXPECT_GT(made, 0u);   // the frames do come from the pool
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ(engine::RoutineFramePool().BlocksMade(), made);
    EXPECT_EQ(world->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, HandleOfAnEndedRoutineDoesNotReachTheRoutineThatReusesItsPlace)
{
    const auto ended = host->StartRoutine(Waits(0.0f));
    Step(2);
    const auto next = host->StartRoutine(Waits(1.0f));
    EXPECT_NE(next, ended);
    // The old handle is used while the new routine is running, so a handle that held nothing but a
    // place would stop the wrong one.
    host->StopRoutine(ended);
    EXPECT_FALSE(world->Routines().IsRunning(ended));
    EXPECT_TRUE(world->Routines().IsRunning(next));
    StepSeconds(1.1);
    // rfind with position 0 tests whether the text starts with the prefix. The four entries are
    // one begin and one end for each routine.
    EXPECT_EQ(trace.back().rfind("end@", 0), 0u);
    EXPECT_EQ(trace.size(), 4u);
}

}  // namespace
