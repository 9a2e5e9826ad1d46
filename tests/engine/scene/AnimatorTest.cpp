/*
 * Drives an Animator through a two-state controller and checks which state it is in as simulated
 * time passes. The fixture loads a looping Idle and a half-second Catch that names Idle as its
 * next state. The tests fire triggers, step the world, then read back the state, the normalized
 * time and the trigger counts.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

class AnimatorTest : public testing_support::GameTest {
protected:
    engine::Animator* anim = world->CreateObject("arm")->AddComponent<engine::Animator>();
    AnimatorTest()
    {
        anim->LoadFields(nlohmann::json::parse(R"({"defaultState":"Idle","speed":1,
            "states":[{"name":"Idle","length":1,"loop":true},{"name":"Catch","length":0.5,"next":"Idle"}],
            "transitions":[{"trigger":"Catch","to":"Catch"}]})"));
    }
};

TEST_F(AnimatorTest, ATriggerStartsItsStateWhichReturnsWhenItsClipEnds)
{
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetTrigger("Catch");
    EXPECT_EQ(anim->CurrentState(), "Catch");
    EXPECT_EQ(anim->TriggerCount("Catch"), 1);
    StepSeconds(0.25);
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 0.04f);
    StepSeconds(0.3);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesTheClipAndRebindReturnsToTheDefault)
{
    anim->speed = 2.0f;
    anim->SetTrigger("Catch");
    // At speed 2 the 0.5 second clip lasts 0.25 seconds, so 0.26 is just enough to be back in
    // Idle.
    StepSeconds(0.26);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetTrigger("Catch");
    anim->Rebind();
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->TriggerCount("Catch"), 0);
    EXPECT_FLOAT_EQ(anim->ClipLength("Catch"), 0.5f);
    EXPECT_FLOAT_EQ(anim->ClipLength("Missing"), 0.0f);
}

TEST_F(AnimatorTest, UnknownTriggersAreCountedButChangeNothing)
{
    StepSeconds(0.25);
    // Read a quarter of the way in, so that a restart of Idle would show as a smaller time.
    const float timeInIdle = anim->NormalizedTime();
    anim->SetTrigger("Close");
    anim->SetTrigger("Close");
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), timeInIdle);   // the state did not restart either
    EXPECT_EQ(anim->LastTrigger(), "Close");
    EXPECT_EQ(anim->TriggerCount("Close"), 2);
    EXPECT_EQ(anim->TriggerCount("Catch"), 0);
}

}  // namespace
