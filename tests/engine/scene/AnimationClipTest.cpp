/*
 * Checks animation clips from JSON text to the pose they leave on a tree of objects. Parameterized
 * cases sample a single curve directly or expect a malformed clip to be refused with a telling
 * message. The pose tests register clips as animator states, fire a trigger, step the world's time
 * and compare transforms, colours or activity with hand-computed values. The last group writes
 * clip and controller files into a temporary folder, makes it the asset root and loads them by
 * name.
 */
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshShape.h"
#include "engine/ui/Image.h"
#include "support/ClipFrom.h"
#include "support/GameTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using engine::AnimationClip;
using engine::ClipProperty;
using testing_support::ClipFrom;

namespace {

// --- sampling ---------------------------------------------------------------------------------------------

struct SampleCase {
    // Written into the first key only: a key's interpolation governs the stretch from that key to
    // the next one.
    const char* interpolation;
    float time;
    float expected;
};

class ClipSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSample, FollowsTheKeysInterpolation)
{
    const SampleCase c = GetParam();
    // Two raw strings enclose the interpolation name, so the quotes around it come from the end of
    // the first and the start of the second. For "ease" the keys become [[0.5, 0, "ease"], [1.5,
    // 10]].
    const std::string json = std::string(R"({"length": 2, "curves": [{"path": "", "property": "alpha", "keys":
        [[0.5, 0, ")") + c.interpolation + R"("], [1.5, 10]]}]})";
    const AnimationClip clip = ClipFrom(json.c_str());
    // A sample has several components; a one-number property such as alpha uses component 0.
    EXPECT_NEAR(AnimationClip::Sample(clip.curves[0], c.time)[0], c.expected, 1e-4f);
}

// The keys are one second apart, so time 0.75 is a quarter of the way: linear gives 10 * 0.25 =
// 2.5, and ease gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, so 1.5625. At 1.25 the same formula gives
// 8.4375, the mirror image. Step keeps 0 up to 1.49 and takes the new value exactly at the second
// key's time.
INSTANTIATE_TEST_SUITE_P(Interpolations, ClipSample, ::testing::Values(
    SampleCase{"linear", 0.75f, 2.5f}, SampleCase{"linear", 1.0f, 5.0f},
    SampleCase{"ease", 0.75f, 1.5625f}, SampleCase{"ease", 1.0f, 5.0f}, SampleCase{"ease", 1.25f, 8.4375f},
    SampleCase{"step", 0.75f, 0.0f}, SampleCase{"step", 1.49f, 0.0f}, SampleCase{"step", 1.5f, 10.0f},
    // Before the first key and after the last the curve holds them.
    SampleCase{"linear", 0.0f, 0.0f}, SampleCase{"linear", 2.0f, 10.0f}));

struct BadClipCase {
    const char* json;
    // A fragment the error must contain, not the whole message, so the wording around it may
    // change.
    const char* why;
};

class BadClip : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(BadClip, IsRefusedWithAReason)
{
    AnimationClip clip;
    std::string error;
    // The text must be valid JSON, because parse throws on a syntax error before FromJson can
    // judge the content.
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(GetParam().json), clip, error));
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BadClip, ::testing::Values(
    BadClipCase{R"({"curves": []})", "length"},
    BadClipCase{R"({"length": 0})", "length"},
    BadClipCase{R"({"length": 1, "curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "property"},
    BadClipCase{R"({"length": 1, "curves": [{"property": "position", "keys": [[0, 1]]}]})", "3 number"},
    BadClipCase{R"({"length": 1, "curves": [{"property": "color", "keys": [[0, [1, 1, 1]]]}]})", "4 number"},
    BadClipCase{R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0, 1, "bounce"]]}]})", "interpolation"},
    BadClipCase{R"({"length": 1, "curves": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]})", "time order"},
    BadClipCase{R"({"length": 1, "curves": [{"path": "a", "property": "alpha", "keys": []}]})", "no keys"}));

// A member of the wrong type is malformed in the same way as a wrong value, and the error names the member.
INSTANTIATE_TEST_SUITE_P(WrongTypes, BadClip, ::testing::Values(
    BadClipCase{R"({"length": 0.5, "loop": "yes"})", R"("loop" is true or false, not "yes")"},
    BadClipCase{R"({"length": 1, "name": 5})", R"("name" is a text, not 5)"},
    BadClipCase{R"({"length": "0.5"})", R"("length" is a number from 0.001 to 3600, not "0.5")"},
    BadClipCase{R"({"length": 1, "curves": {"path": ""}})", R"("curves" is a list)"},
    BadClipCase{R"({"length": 1, "curves": [{"path": 3, "property": "alpha", "keys": [[0, 1]]}]})",
                R"("path" is a text, not 3)"},
    BadClipCase{R"({"length": 1, "curves": [{"path": "Body", "property": "alpha", "keys": [[null, 1]]}]})",
                R"(the curve of "Body": a key's time is a number from 0 to 3600 seconds, not null)"}));

// Numbers whose arithmetic would leave the finite floats: a length of 1e-45 makes the normalized time NaN.
INSTANTIATE_TEST_SUITE_P(Bounds, BadClip, ::testing::Values(
    BadClipCase{R"({"length": 1e-45})", R"("length" is a number from 0.001 to 3600, not 1e-45)"},
    BadClipCase{R"({"length": 1e39})", R"("length" is a number from 0.001 to 3600, not 1e+39)"},
    BadClipCase{R"({"length": 1, "curves": [{"path": "", "property": "alpha", "keys": [[-0.5, 1]]}]})", "a key's time"},
    BadClipCase{R"({"length": 1, "curves": [{"path": "", "property": "alpha", "keys": [[1e39, 1]]}]})", "a key's time"},
    BadClipCase{R"({"length": 1, "curves": [{"path": "Body", "property": "position", "keys": [[0, [0, 1e39, 0]]]}]})",
                R"(the curve of "Body": a key's value needs 3 number(s), each from -1000000 to 1000000)"},
    BadClipCase{R"({"length": 1, "curves": [{"path": "", "property": "alpha", "keys": [[0, -2e6]]}]})", "a key's value"}));

TEST(ClipBounds, TheShortestAndLongestClipsAndTheLargestKeysAreAccepted)
{
    const AnimationClip shortest = ClipFrom(R"({"length": 0.001, "curves": [
        {"path": "", "property": "position", "keys": [[0, [-1e6, 0, 1e6]], [3600, [0, 0, 0]]]}]})");
    EXPECT_FLOAT_EQ(shortest.length, static_cast<float>(AnimationClip::minLength));
    EXPECT_FLOAT_EQ(ClipFrom(R"({"length": 3600, "loop": false})").length, static_cast<float>(AnimationClip::maxLength));
}

// --- posing -----------------------------------------------------------------------------------------------

class AnimatorPose : public testing_support::GameTest {
protected:
    // Members are initialized in declaration order, so each parent must stand above its children
    // and the root above its animator. Curve paths start below the animator's object: "Body/Head"
    // reaches the head.
    engine::GameObject* root = world->CreateObject("chicken");
    engine::GameObject* body = world->CreateObject("Body", &root->transform);
    engine::GameObject* head = world->CreateObject("Head", &body->transform);
    engine::Animator* anim = root->AddComponent<engine::Animator>();
    // The states receive the addresses of these clips, so the clips are members; locals of the
    // constructor would be gone before the first step.
    AnimationClip walk = ClipFrom(R"({"length": 1, "loop": true, "curves": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
        {"path": "Body/Head", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]}]})");
    AnimationClip squat = ClipFrom(R"({"length": 0.5, "curves": [
        {"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1, 0.5, 1]]]}]})");

    AnimatorPose()
    {
        // The rest pose is deliberately not zero position and unit scale, so that adding to it,
        // multiplying it and overwriting it give different results.
        body->transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
        body->transform.SetLocalScale({2.0f, 2.0f, 2.0f});
        // No transitions are added: a trigger with a state's own name leads to that state. Idle
        // comes first and is the state Rebind returns to; it has no clip, so it leaves all nodes
        // at rest.
        anim->AddState({"Idle", nullptr, 1.0f, true, "", 1.0f});
        anim->AddState({"Walk", &walk, 0.0f, false, "", 1.0f});
        anim->AddState({"Squat", &squat, 0.0f, false, "Idle", 1.0f});
    }
    engine::Vec3 BodyPosition() const { return body->transform.LocalPosition(); }
};

TEST_F(AnimatorPose, PositionCurvesAddToTheRestPoseAndLoopingClipsWrap)
{
    anim->SetTrigger("Walk");
    StepSeconds(0.5);
    // Rest height 2 plus half of the 1 unit rise. The tolerance covers about one frame of 1/60 s,
    // which is 0.017 units here and 1.5 degrees for the head below.
    EXPECT_NEAR(BodyPosition().y, 2.5f, 0.02f);
    EXPECT_FLOAT_EQ(BodyPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(BodyPosition().z, 3.0f);
    EXPECT_NEAR(head->transform.LocalEulerAngles().z, 45.0f, 1.5f);
    StepSeconds(0.75);   // 1.25 s into a 1 s loop
    EXPECT_NEAR(BodyPosition().y, 2.25f, 0.02f);
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 0.02f);
}

TEST_F(AnimatorPose, ScaleCurvesMultiplyTheRestScaleAndOneShotsExitToTheirNextState)
{
    anim->SetTrigger("Squat");
    StepSeconds(0.25);
    // Halfway through the squat the curve gives 0.75, times the rest scale 2 is 1.5. Adding would
    // give 2.75 and overwriting 0.75.
    EXPECT_NEAR(body->transform.LocalScale().y, 1.5f, 0.03f);
    EXPECT_FLOAT_EQ(body->transform.LocalScale().x, 2.0f);
    // 0.55 s in total, just past the 0.5 s clip, so the state has moved on to its next one.
    StepSeconds(0.3);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    // Idle does not animate the body: it is back at rest.
    EXPECT_FLOAT_EQ(body->transform.LocalScale().y, 2.0f);
}

TEST_F(AnimatorPose, AStateHoldsAtRestWhatOnlyAnotherStateAnimates)
{
    anim->SetTrigger("Walk");
    StepSeconds(0.5);
    anim->SetTrigger("Squat");
    // Walk left the body at about 2.5 and the head at about 45 degrees. Squat has curves for
    // neither, and a single step must bring both back, without a gradual blend.
    Step();
    EXPECT_FLOAT_EQ(BodyPosition().y, 2.0f);
    EXPECT_NEAR(head->transform.LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorPose, RebindAndDisableReturnEveryNodeToRestAtOnce)
{
    anim->SetTrigger("Walk");
    StepSeconds(0.5);
    // No step follows before the checks: Rebind itself must write the rest pose, and so must
    // SetEnabled(false) below.
    anim->Rebind();
    EXPECT_FLOAT_EQ(BodyPosition().y, 2.0f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetTrigger("Walk");
    StepSeconds(0.5);
    anim->SetEnabled(false);
    EXPECT_FLOAT_EQ(BodyPosition().y, 2.0f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(BodyPosition().y, 2.0f);   // a disabled animator poses nothing
    anim->SetEnabled(true);
    Step();
    // Holds whether the clip resumes or starts over, since one frame from its start already lifts
    // the body by about 0.017.
    EXPECT_GT(BodyPosition().y, 2.0f);
}

TEST_F(AnimatorPose, SpeedScalesTheClipsTime)
{
    anim->speed = 2.0f;
    anim->SetTrigger("Walk");
    StepSeconds(0.25);
    // 0.25 s at double speed is 0.5 s of clip time. One frame now moves the body twice as far,
    // hence the wider tolerance.
    EXPECT_NEAR(BodyPosition().y, 2.5f, 0.04f);
    // Speed zero freezes the pose where it is; it does not return the body to rest.
    anim->speed = 0.0f;
    const float held = BodyPosition().y;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(BodyPosition().y, held);
}

TEST_F(AnimatorPose, AHeldPoseIsNotWrittenAgain)
{
    anim->SetTrigger("Walk");
    Step();
    anim->Play("Idle");
    // Idle puts the body back to rest in this step. The version is read only afterwards, or that
    // one write would count as a repeated one.
    Step();
    const unsigned version = body->transform.Version();
    StepSeconds(0.5);
    // Comparing positions would miss a rewrite of the same values; the version shows it.
    EXPECT_EQ(body->transform.Version(), version);
}

TEST_F(AnimatorPose, AMissingNodeIsWarnedAboutAndTheOtherCurvesStillPlay)
{
    // The missing node comes first, so giving up at it would also leave the body unmoved.
    AnimationClip clip = ClipFrom(R"({"length": 1, "curves": [
        {"path": "Wing", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
        {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})");
    // The JSON has no name, and the expected warning quotes it.
    clip.name = "Flap";
    anim->AddState({"Flap", &clip, 0.0f, false, "", 1.0f});
    anim->SetTrigger("Flap");
    StepSeconds(0.5);
    EXPECT_TRUE(log.ContainsPart("clip Flap animates the missing node \"Wing\""));
    EXPECT_NEAR(BodyPosition().y, 2.5f, 0.02f);
}

class AnimatorLook : public testing_support::GameTest {};

TEST_F(AnimatorLook, ActiveColourAndAlphaCurvesSetTheirValues)
{
    engine::GameObject* root = world->CreateObject("button");
    engine::GameObject* plate = world->CreateObject("Plate", &root->transform);
    engine::GameObject* icon = world->CreateObject("Icon", &root->transform);
    engine::GameObject* spark = world->CreateObject("Spark", &root->transform);
    auto* shape = plate->AddComponent<engine::MeshShape>();
    auto* image = icon->AddComponent<engine::Image>();
    const AnimationClip clip = ClipFrom(R"({"length": 1, "curves": [
        {"path": "Plate", "property": "color", "keys": [[0, [1, 0, 0, 1]], [1, [0, 0, 1, 1]]]},
        {"path": "Icon", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Spark", "property": "active", "keys": [[0, 0, "step"], [0.5, 1]]}]})");
    auto* anim = root->AddComponent<engine::Animator>();
    anim->AddState({"Idle", nullptr, 1.0f, true, "", 1.0f});
    anim->AddState({"Pulse", &clip, 0.0f, false, "", 1.0f});
    anim->SetTrigger("Pulse");
    StepSeconds(0.25);
    // A quarter of the way from red to blue: red falls to 0.75 and blue rises to 0.25. Alpha falls
    // from 1 to 0.75 likewise, and the step key keeps the spark inactive until 0.5 s.
    EXPECT_NEAR(shape->color.r, 0.75f, 0.03f);
    EXPECT_NEAR(shape->color.b, 0.25f, 0.03f);
    EXPECT_NEAR(image->color.a, 0.75f, 0.03f);
    EXPECT_FALSE(spark->ActiveSelf());
    StepSeconds(0.5);
    EXPECT_TRUE(spark->ActiveSelf());
    // By 0.75 s red is down to about 0.25, so the checks below show the components' own colours
    // coming back.
    anim->Rebind();
    EXPECT_FLOAT_EQ(shape->color.r, 1.0f);
    EXPECT_FLOAT_EQ(shape->color.b, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(spark->ActiveSelf());
}

// --- assets -----------------------------------------------------------------------------------------------

class AnimationAssets : public testing_support::GameTest {
protected:
    // Must be declared before folder, which is a reference obtained from it during initialization.
    const testing_support::TempFolder temp{"anim"};
    const std::filesystem::path& folder = temp.Path();
    AnimationAssets()
    {
        // An ofstream does not create missing directories; without this the writes would fail
        // silently.
        std::filesystem::create_directories(folder / "Anim" / "Hen");
        Write("Anim/Hen/Product.json", R"({"length": 1.1333333, "loop": true, "curves": [
            {"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1.1, 0.8, 1.1], "ease"], [1.1333333, [1, 1, 1]]]}]})");
        Write("Anim/Hen/Catch.json", R"({"length": 0.4, "curves": []})");
        // Grab leads to Catch through a transition, while Product can be reached only by a trigger
        // of its own name. The clips are named relative to the asset root, without the .json
        // extension.
        Write("Anim/Hen.json", R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true},
            {"name": "Product", "clip": "Anim/Hen/Product"}, {"name": "Catch", "clip": "Anim/Hen/Catch", "next": "Idle"}],
            "transitions": [{"trigger": "Grab", "to": "Catch"}]})");
        // Names a clip that is never written, to make the controller's load fail.
        Write("Anim/Broken.json", R"({"states": [{"name": "A", "clip": "Anim/Hen/Missing"}]})");
        engine::Assets::SetRoot(folder);
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything loads it.
    void Write(const char* path, const char* text) { std::ofstream(folder / path) << text; }
};

TEST_F(AnimationAssets, AControllerLoadsItsClipsAndReportsTheirRealLengths)
{
    engine::GameObject* hen = world->CreateObject("hen");
    world->CreateObject("Body", &hen->transform);
    auto* anim = hen->AddComponent<engine::Animator>();
    anim->LoadFields(nlohmann::json::parse(R"({"controller": "Anim/Hen"})"));
    // No step has run yet: LoadFields itself loads the controller and enters its default state.
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->ClipLength("Product"), 1.1333333f);
    EXPECT_FLOAT_EQ(anim->ClipLength("Catch"), 0.4f);
    anim->SetTrigger("Grab");
    // The trigger takes effect at once, again without a step.
    EXPECT_EQ(anim->CurrentState(), "Catch");
    StepSeconds(0.45);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->SetTrigger("Product");
    StepSeconds(0.5);
    // Product has a single curve, and its node exists under the hen.
    EXPECT_EQ(anim->BoundCount(), 1);
    // 0.5 s is the time of the middle key, so the scale is that key's 0.8 times the rest scale of
    // 1.
    EXPECT_NEAR(hen->transform.Find("Body")->LocalScale().y, 0.8f, 0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AnimationAssets, AMissingOrBrokenAssetLogsOneErrorAndLoadsNothing)
{
    // One missing clip refuses the whole controller; it is not loaded with the state left empty.
    EXPECT_EQ(engine::AnimatorController::Load("Anim/Broken"), nullptr);
    EXPECT_TRUE(log.ContainsPart("names the missing clip Anim/Hen/Missing"));
    EXPECT_EQ(engine::AnimationClip::Load("Anim/Nowhere"), nullptr);
    EXPECT_TRUE(log.ContainsPart("Animation clip Anim/Nowhere not found"));
    // Counted after the first failed load, so the repeated request below must return null again
    // without logging a second error.
    const int errors = log.Count(engine::LogLevel::Error);
    EXPECT_EQ(engine::AnimationClip::Load("Anim/Nowhere"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errors);
}

}  // namespace
