// A fault in a clip, a controller or a particle preset costs that asset only: one error naming the asset and
// the member, and the template that names it still builds with the default the loader uses for a missing one.
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/io/Template.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleEffect.h"
#include "support/ClipFrom.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::AnimatorController;

// The json must be well-formed, because json::parse throws on a syntax error before the controller
// sees it; only the types or values in it are wrong. The why is searched for as a substring, so a
// case may give just the part of the message it cares about.
struct BadControllerCase {
    const char* json;
    const char* why;
};

class BadController : public ::testing::TestWithParam<BadControllerCase> {};

TEST_P(BadController, IsRefusedNamingTheStateAndTheMember)
{
    AnimatorController controller;
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(GetParam().json), controller, error));
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// Each case has one member of the wrong type. The expected text names the state where its name can
// be read; when the name itself is the number 2, only the member can be named.
INSTANTIATE_TEST_SUITE_P(WrongTypes, BadController, ::testing::Values(
    BadControllerCase{R"({"states": [{"name": "Put", "length": 1, "next": 1}]})", R"(state "Put": "next" is a text, not 1)"},
    BadControllerCase{R"({"states": [{"name": "Idle", "loop": "yes"}]})", R"(state "Idle": "loop" is true or false)"},
    BadControllerCase{R"({"states": [{"name": "Idle", "length": "1"}]})", R"(state "Idle": "length" is a number)"},
    BadControllerCase{R"({"states": [{"name": "Idle", "clip": 7}]})", R"(state "Idle": "clip" is a text, not 7)"},
    BadControllerCase{R"({"states": [{"name": 2}]})", R"("name" is a text, not 2)"},
    BadControllerCase{R"({"states": ["Idle"]})", R"(a state is an object, not "Idle")"},
    BadControllerCase{R"({"states": {"name": "Idle"}})", R"("states" is a list, not an object)"},
    BadControllerCase{R"({"states": [{"name": "A"}], "transitions": [{"trigger": 2, "to": "A"}]})",
                      R"("trigger" is a text, not 2)"},
    BadControllerCase{R"({"states": [{"name": "A"}], "transitions": [3]})", "a transition is an object, not 3"},
    BadControllerCase{R"({"states": [{"name": "A"}], "transitions": {"trigger": "x"}})", R"("transitions" is a list)"},
    BadControllerCase{R"({"states": [{"name": "A"}], "defaultState": 0})", R"("defaultState" is a text, not 0)"}));

// A speed of 1e39 is infinite as a float and poses every part at NaN; a length of 1e-45 overflows the
// normalized time.
INSTANTIATE_TEST_SUITE_P(Bounds, BadController, ::testing::Values(
    BadControllerCase{R"({"states": [{"name": "Walk", "speed": 1e39}]})",
                      R"(state "Walk": "speed" is a number from 0 to 100, not 1e+39)"},
    BadControllerCase{R"({"states": [{"name": "Walk", "speed": -1}]})", R"("speed" is a number from 0 to 100)"},
    BadControllerCase{R"({"states": [{"name": "Idle", "length": 1e-45, "loop": true}]})",
                      R"(state "Idle": "length" is 0 or a number from 0.001 to 3600, not 1e-45)"},
    BadControllerCase{R"({"states": [{"name": "Idle", "length": 1e39}]})", R"(state "Idle": "length" is a number)"}));

// Assets of their own in a fresh folder, and a node naming one of them.
class AssetFaults : public testing_support::GameTest {
protected:
    // Points the asset root at a new folder before the test body runs, so that each asset a test
    // names is looked up among the files it has written itself.
    AssetFaults()
    {
        // mkdtemp replaces the six X characters in the buffer it is given, so it needs a mutable
        // string, and the string holds the real folder name only after the call has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "yolk-asset-faults-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        engine::Assets::SetRoot(folder);
    }
    // The root is shared by the whole process, so it goes back to the common assets folder first.
    // Tests that run later would otherwise look for their assets in a folder that has been
    // removed.
    ~AssetFaults() override
    {
        engine::Assets::SetRoot(YOLK_ASSETS_DIR);
        std::filesystem::remove_all(folder);
    }
    // Takes the path as a controller or template spells it, without the extension.
    // "Anim/Faults/Hen" creates Anim/Faults below the test's folder and writes Hen.json there. The
    // temporary stream closes at the end of its statement, so the text is on disk before anything
    // loads it.
    void Put(const std::string& path, const std::string& text) const
    {
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / (path + ".json")) << text;
    }
    // Counts error lines that contain the text, each line at most once however often the text
    // occurs in it. The comparison yields true or false, which adds 1 or 0.
    int ErrorsNaming(const std::string& part) const
    {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos;
        return count;
    }

    // Set by the constructor and deleted with all its contents by the destructor.
    std::filesystem::path folder;
};

// One asset with a fault and the node that uses it. The fault sits in assetText unless the case is
// about a clip; then the controller in assetText is well-formed and the fault is in clipText.
struct FaultCase {
    const char* name;         // test name
    const char* assetPath;    // the faulty asset, below the assets folder (paths are unique: assets are kept)
    const char* assetText;
    const char* clipText;     // a clip the controller names, at assetPath + "Clip"; null for none
    const char* component;    // the component entry of the node that names the asset
    const char* error;        // the one error the load logs
};

class NamedFaultyAsset : public AssetFaults, public ::testing::WithParamInterface<FaultCase> {};

// Builds the same node twice. The first build must succeed and log the fault once; the second must
// succeed too and leave that count at 1.
TEST_P(NamedFaultyAsset, CostsOnlyItselfAndTheTemplateStillBuilds)
{
    const FaultCase& c = GetParam();
    Put(c.assetPath, c.assetText);
    // The clip lands beside its controller, so "Anim/Faults/Hen" gets "Anim/Faults/HenClip". The
    // controller text has to spell out that same path, since nothing here inserts it.
    if (c.clipText)
        Put(std::string(c.assetPath) + "Clip", c.clipText);
    // The component text is spliced into the list as it is, so each case must supply one complete
    // JSON object without a trailing comma. The MeshShape after it gives the node a component that
    // does not depend on the faulty asset.
    const nlohmann::json node = nlohmann::json::parse(std::string(R"({"name": "Hen", "children": [{"name": "Body"}],
        "components": [)") + c.component + R"(, {"type": "MeshShape"}]})");

    engine::GameObject* hen = engine::Template::Instantiate(node, nullptr);
    // An assertion rather than an expectation, because the next line dereferences hen.
    ASSERT_NE(hen, nullptr) << "the template was lost with its asset";
    EXPECT_NE(hen->transform.Find("Body"), nullptr);
    EXPECT_EQ(ErrorsNaming(c.error), 1) << c.error;
    EXPECT_EQ(ErrorsNaming("Bad template"), 0);
    StepSeconds(0.5);   // what is left plays on
    EXPECT_NE(engine::Template::Instantiate(node, nullptr), nullptr);
    EXPECT_EQ(ErrorsNaming(c.error), 1) << "a broken asset is reported once";
}

// One case for each kind of asset: a clip reached through a controller, a controller, and a
// particle preset. The last argument turns the case's name into the test's name, so names must be
// unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Assets, NamedFaultyAsset, ::testing::Values(
    FaultCase{"WalkClipLoopYes", "Anim/Faults/Hen",
              R"({"defaultState": "Walk", "states": [{"name": "Walk", "clip": "Anim/Faults/HenClip"}]})",
              R"({"length": 0.5, "loop": "yes", "curves": [{"path": "Body", "property": "position",
                  "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]]]}]})",
              R"({"type": "Animator", "controller": "Anim/Faults/Hen"})",
              R"(Animation clip Anim/Faults/HenClip is malformed: "loop" is true or false, not "yes")"},
    FaultCase{"ControllerNextOne", "Anim/Faults/Arm",
              R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true},
                  {"name": "Put", "length": 0.5, "next": 1}]})",
              nullptr, R"({"type": "Animator", "controller": "Anim/Faults/Arm"})",
              R"(Animator controller Anim/Faults/Arm is malformed: state "Put": "next" is a text, not 1)"},
    FaultCase{"SmokeBurstText", "Effects/Faults/Smoke", R"({"burst": "4", "rate": 22, "maxParticles": 32})", nullptr,
              R"({"type": "ParticleEffect", "preset": "Effects/Faults/Smoke", "playOnAwake": true})",
              R"(Particle preset Effects/Faults/Smoke is malformed: "burst" is a whole number from 0 to 100000, not "4")"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

// A burst of 1e10 is a proper JSON number and even a whole one, but it is above the limit of
// 100000 and does not fit a 32-bit int. The effect must refuse it and still be able to play.
TEST_F(AssetFaults, AnEffectWhosePresetIsMalformedPlaysTheDefaultLook)
{
    Put("Effects/Faults/BurstBeyondInt", R"({"burst": 1e10})");
    auto* fx = world->CreateObject("FX")->AddComponent<engine::ParticleEffect>();
    fx->LoadFields(nlohmann::json::parse(R"({"preset": "Effects/Faults/BurstBeyondInt"})"));
    EXPECT_EQ(ErrorsNaming(R"("burst" is a whole number from 0 to 100000, not 10000000000.0)"), 1);
    // Comparing with a default preset, not with a fixed number, keeps the test valid if the
    // default burst changes.
    const engine::ParticlePreset defaults;
    fx->Play();
    EXPECT_EQ(fx->AliveCount(), defaults.burst);
}

// --- the bounds keep the arithmetic finite --------------------------------------------------------------

class AnimatorBounds : public testing_support::GameTest {};

// The bad speed is refused by itself: the message names the component and its object, the speed
// stays at 1, and the states from the same JSON are used.
TEST_F(AnimatorBounds, ATemplateSpeedOutOfBoundsIsLoggedAndTheAnimatorKeepsItsOwn)
{
    auto* anim = world->CreateObject("arm")->AddComponent<engine::Animator>();
    anim->LoadFields(nlohmann::json::parse(R"({"speed": 1e39, "states": [{"name": "Idle", "length": 1, "loop": true}]})"));
    EXPECT_TRUE(log.Contains(R"(Animator on arm: "speed" is a number from 0 to 100, not 1e+39)"));
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_EQ(anim->CurrentState(), "Idle");   // the states still load
}

// Combines the extremes: the position swings from -1e6 to 1e6 within 0.001 seconds, a slope of 2e9
// units a second, and the highest speed is set on the state and on the animator alike.
TEST_F(AnimatorBounds, TheShortestClipAtTheHighestSpeedsPosesFiniteValues)
{
    engine::GameObject* root = world->CreateObject("chicken");
    engine::GameObject* body = world->CreateObject("Body", &root->transform);
    // The state below is given a pointer to this local clip, which stays alive through every step
    // of the loop.
    const engine::AnimationClip flap = testing_support::ClipFrom(R"({"length": 0.001, "loop": true, "curves": [
        {"path": "Body", "property": "position", "keys": [[0, [0, -1e6, 0]], [0.001, [0, 1e6, 0]]]},
        {"path": "Body", "property": "rotation", "keys": [[0, [0, 0, -1e6]], [0.001, [0, 0, 1e6]]]}]})");
    auto* anim = root->AddComponent<engine::Animator>();
    const auto fastest = static_cast<float>(AnimatorController::maxSpeed);
    anim->AddState({"Flap", &flap, 0.0f, false, "", fastest});
    anim->speed = fastest;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        const engine::Vec3 p = body->transform.LocalPosition();
        const engine::Quat q = body->transform.LocalRotation();
        // The curves move only y and turn only about z, so these are the components in which an
        // overflow would show. The assertion stops at the first bad frame instead of reporting
        // hundreds.
        ASSERT_TRUE(std::isfinite(p.y) && std::isfinite(q.z) && std::isfinite(q.w)) << "frame " << frame;
        // Written as two comparisons that must hold, so NaN fails here as well: it compares false
        // with every number.
        ASSERT_TRUE(anim->NormalizedTime() >= 0.0f && anim->NormalizedTime() <= 1.0f) << "frame " << frame;
    }
}

}  // namespace
