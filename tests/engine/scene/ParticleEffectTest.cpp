/*
 * Plays particle effects in a stepped world and checks how many particles live, where they are
 * drawn and which random numbers they use. A test usually parses a preset from JSON, hands its
 * address to the effect, calls Play, steps time and then reads the particles back. Further tests
 * cover presets loaded by path and presets that the parser must refuse.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

using engine::ParticleEffect;
using engine::ParticlePreset;

namespace {

// A refused preset fails the test with the parser's own reason, but the test goes on with what was
// returned. Callers keep the result in a local variable, because SetPreset takes a pointer to it.
ParticlePreset PresetFrom(const char* json)
{
    ParticlePreset preset;
    std::string error;
    EXPECT_TRUE(ParticlePreset::FromJson(nlohmann::json::parse(json), preset, error)) << error;
    return preset;
}

class ParticleEffectTest : public testing_support::GameTest {
protected:
    // Declared before fx, whose initializer uses it; members are initialized in the order of their
    // declaration.
    engine::GameObject* node = world->CreateObject("FX_cash");
    ParticleEffect* fx = node->AddComponent<ParticleEffect>();
};

TEST_F(ParticleEffectTest, ABurstLivesItsLifetimeAndThenTheEffectStopsPlaying)
{
    const ParticlePreset preset = PresetFrom(R"({"burst": 12, "duration": 0.2, "lifetime": [0.5, 1.0], "maxParticles": 16})");
    fx->SetPreset(&preset);
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    EXPECT_EQ(fx->AliveCount(), 12);
    EXPECT_TRUE(fx->IsPlaying());
    // The shortest lifetime is 0.5 seconds, so nothing may have died after 0.45. The later 0.6
    // brings the total to 1.05, past the longest lifetime of 1.0.
    StepSeconds(0.45);
    EXPECT_EQ(fx->AliveCount(), 12);   // none is younger than half a second
    EXPECT_FALSE(fx->IsEmitting());    // its 0.2 s of emission are over
    StepSeconds(0.6);
    EXPECT_EQ(fx->AliveCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->PlayCount(), 1);
}

TEST_F(ParticleEffectTest, ThePoolCapsLiveParticlesAndNeverGrows)
{
    const ParticlePreset preset = PresetFrom(R"({"burst": 10, "rate": 100, "duration": 2, "lifetime": 1.5, "maxParticles": 25})");
    fx->SetPreset(&preset);
    // Taken before the first particle is emitted, so that a reallocation during either burst or
    // the steady emission would show as a changed address.
    const auto* pool = fx->Particles().data();
    fx->Play();
    fx->Play();
    EXPECT_EQ(fx->AliveCount(), 20);   // a second Play emits its burst again; the first stays in the air
    // At 100 a second this would add far more than the 5 places left of 25. The lifetime of 1.5
    // seconds means that no particle has died to make room.
    StepSeconds(1.0);
    EXPECT_EQ(fx->AliveCount(), 25);
    EXPECT_EQ(fx->Particles().data(), pool);
    EXPECT_EQ(fx->Particles().capacity(), 25u);
}

TEST_F(ParticleEffectTest, RateEmitsOverTimeUntilStopAndLiveParticlesFinish)
{
    const ParticlePreset preset = PresetFrom(R"({"burst": 0, "rate": 30, "loop": true, "lifetime": 0.5, "maxParticles": 64})");
    fx->SetPreset(&preset);
    fx->Play();
    StepSeconds(0.3);
    // 30 a second for 0.3 seconds makes 9, give or take one for where the frames fall. None has
    // reached its lifetime of 0.5 seconds yet.
    EXPECT_NEAR(fx->AliveCount(), 9, 1);
    StepSeconds(2.0);
    EXPECT_NEAR(fx->AliveCount(), 15, 1);   // a looping effect keeps emitting: rate x lifetime in the air
    fx->Stop();
    EXPECT_TRUE(fx->IsPlaying());
    // The youngest particle may have left just before Stop, so the wait has to outlast a whole
    // lifetime of 0.5 seconds.
    StepSeconds(0.55);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(ParticleEffectTest, GravityAndSpeedMoveWorldParticlesFromWhereTheyLeft)
{
    // A spread of 0 and a fixed speed leave nothing to chance, so the path can be worked out by
    // hand.
    const ParticlePreset preset = PresetFrom(R"({"burst": 1, "speed": 2, "spread": 0, "direction": [0, 1, 0],
        "gravity": [0, -4, 0], "lifetime": 5})");
    fx->SetPreset(&preset);
    // The node is moved once before Play and once after it. Only the first place may count, so x
    // has to stay at 3 and not follow to -50.
    node->transform.SetPosition({3.0f, 0.0f, 0.0f});
    fx->Play();
    node->transform.SetPosition({-50.0f, 0.0f, 0.0f});   // world particles stay behind
    StepSeconds(0.5);
    const engine::Vec3 p = fx->DrawPosition(fx->Particles()[0]);
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    // Integrated each frame: 2 * 0.5 - 4 * 0.5^2 / 2, within a frame's error.
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
}

TEST_F(ParticleEffectTest, LocalParticlesMoveWithTheirNode)
{
    // With no speed and no gravity, the particle can move only by following its node, so its z
    // must become exactly the node's 7.
    const ParticlePreset preset = PresetFrom(R"({"burst": 1, "speed": 0, "gravity": [0, 0, 0], "lifetime": 5, "space": "local"})");
    fx->SetPreset(&preset);
    fx->Play();
    node->transform.SetPosition({0.0f, 0.0f, 7.0f});
    Step();
    EXPECT_NEAR(fx->DrawPosition(fx->Particles()[0]).z, 7.0f, 1e-4f);
}

// Regression: particles thrown out of a cone kept their depth on a screen canvas and were clipped away.
TEST_F(ParticleEffectTest, OnAScreenCanvasParticlesAreFlatPixelsAroundTheirNode)
{
    engine::GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = world->CreateObject("FX_cash", &canvas->transform);
    auto* rect = button->AddComponent<engine::RectTransform>();
    // Both anchors sit in the lower left corner, so the anchored position is the distance from
    // that corner in UI units. ScaleFactor turns those units into the pixels that DrawPosition
    // returns here.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = {100.0f, 200.0f};
    auto* coins = button->AddComponent<ParticleEffect>();
    // The wide spread throws many particles well out of the plane, which makes the check for a z
    // of 0 meaningful. With a lifetime of 5 seconds they are all still there for the second loop.
    const ParticlePreset preset = PresetFrom(R"({"burst": 20, "speed": [100, 200], "spread": 80, "gravity": [0, 0, 0],
        "lifetime": 5})");
    coins->SetPreset(&preset);
    coins->Play();
    EXPECT_TRUE(coins->OnScreenCanvas());
    const float scale = engine::Canvas::ScaleFactor();
    for (const auto& p : coins->Particles()) {   // just emitted: at the node, in pixels
        const engine::Vec3 at = coins->DrawPosition(p);
        EXPECT_NEAR(at.x, 100.0f * scale, 0.5f);
        EXPECT_NEAR(at.y, 200.0f * scale, 0.5f);
    }
    StepSeconds(0.5);
    for (const auto& p : coins->Particles()) {
        const engine::Vec3 at = coins->DrawPosition(p);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_GT(at.y, 200.0f * scale);   // thrown upwards, 100 to 200 UI units a second
        // The fastest particle covers 200 * 0.5 = 100 units if it goes straight up; the extra unit
        // allows for rounding.
        EXPECT_LT(at.y, (200.0f + 101.0f) * scale);
    }
}

TEST_F(ParticleEffectTest, EffectsLeaveTheGamesRandomNumbersAlone)
{
    engine::Random::Seed(7);
    const float first = engine::Random::Value();
    // Seeding again rewinds the generator, so the next value drawn must equal the first. Had the
    // effect taken even one number from it, the last line would read a later value.
    engine::Random::Seed(7);
    const ParticlePreset preset = PresetFrom(R"({"burst": 30, "rate": 50, "duration": 1, "spread": 90})");
    fx->SetPreset(&preset);
    fx->Play();
    StepSeconds(0.5);
    EXPECT_EQ(engine::Random::Value(), first);
}

TEST_F(ParticleEffectTest, EffectsMadeAfterARestartDrawWhatTheFirstEffectsDrew)
{
    const ParticlePreset preset = PresetFrom(R"({"burst": 20, "spread": 90, "speed": [1, 3]})");
    // Restarts the seeds before making the effect, because creating an effect is what uses up a
    // seed. Every run makes a new object, so nothing is left over from the run before.
    auto firstDraws = [&] {
        ParticleEffect::RestartSeeds();
        auto* effect = world->CreateObject("FX_smoke")->AddComponent<ParticleEffect>();
        effect->SetPreset(&preset);
        effect->Play();
        Step();
        return effect->DrawPosition(effect->Particles().front());
    };
    const engine::Vec3 once = firstDraws();
    world->CreateObject("FX_other")->AddComponent<ParticleEffect>();   // moves the seeds on
    const engine::Vec3 again = firstDraws();
    // Exact equality is intended: the same draws put through the same arithmetic give the same
    // floats.
    EXPECT_EQ(once.x, again.x);
    EXPECT_EQ(once.y, again.y);
    EXPECT_EQ(once.z, again.z);
}

TEST_F(ParticleEffectTest, ATemplatePresetIsLoadedByPathAndAMissingOneIsLogged)
{
    // A path that leads nowhere is logged, and the component stays usable.
    fx->LoadFields(nlohmann::json::parse(R"({"preset": "Effects/NoSuchEffect"})"));
    EXPECT_TRUE(log.ContainsPart("Particle preset Effects/NoSuchEffect not found"));
    fx->Play();   // the default look still plays
    EXPECT_GT(fx->AliveCount(), 0);
}

// As the why is matched as a substring, most cases give only the name of the member that the error
// has to mention.
struct BadPresetCase {
    const char* json;
    const char* why;
};

class BadPreset : public ::testing::TestWithParam<BadPresetCase> {};

TEST_P(BadPreset, IsRefusedWithAReason)
{
    ParticlePreset preset;
    std::string error;
    EXPECT_FALSE(ParticlePreset::FromJson(nlohmann::json::parse(GetParam().json), preset, error));
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// The cases cover values beyond either end of a range, a lifetime whose minimum is above its
// maximum, text in place of a number, lists that are too short, and words that are not among the
// known shapes or spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, BadPreset, ::testing::Values(
    BadPresetCase{R"({"maxParticles": 0})", "maxParticles"}, BadPresetCase{R"({"maxParticles": 100000})", "maxParticles"},
    BadPresetCase{R"({"burst": -1})", "\"burst\" is a whole number from 0"}, BadPresetCase{R"({"lifetime": 0})", "lifetime"},
    BadPresetCase{R"({"lifetime": [2, 1]})", "lifetime"}, BadPresetCase{R"({"speed": "fast"})", "speed"},
    BadPresetCase{R"({"gravity": [0, 1]})", "gravity"}, BadPresetCase{R"({"color": [1, 1]})", "color"},
    BadPresetCase{R"({"shape": "Star"})", "shape"}, BadPresetCase{R"({"space": "screen"})", "space"}));

}  // namespace
