// Particle presets from text, as an asset file arrives: any bytes give a preset or a refusal with a reason,
// never an exception or a crash. An effect playing an accepted preset, through short and long frames, keeps
// its pool (never more particles than maxParticles) and only finite particles.
#include "FuzzAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ParticlePreset.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<engine::World> world;

bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckBounds(const engine::ParticlePreset& p)
{
    using engine::ParticlePreset;
    if (p.maxParticles < 1 || p.maxParticles > ParticlePreset::maxPool || p.burst < 0 || p.burst > ParticlePreset::maxBurst ||
        !(p.rate >= 0.0f && p.rate <= ParticlePreset::maxRate) ||
        !(p.duration >= 0.0f && p.duration <= ParticlePreset::maxSeconds) || !(p.lifetime[0] > 0.0f) ||
        !(p.lifetime[1] >= p.lifetime[0] && p.lifetime[1] <= ParticlePreset::maxSeconds) || !Finite(p.direction) ||
        !Finite(p.gravity) || !std::isfinite(p.spread) || !std::isfinite(p.speed[0]) || !std::isfinite(p.speed[1]) ||
        !std::isfinite(p.size[0]) || !std::isfinite(p.size[1]))
        fuzz::Broken("an accepted preset is out of bounds");
}

void CheckParticles(const engine::ParticleEffect& effect, const engine::ParticlePreset& preset)
{
    if (effect.AliveCount() > preset.maxParticles)
        fuzz::Broken("an effect holds more particles than its pool");
    for (const auto& p : effect.Particles())
        if (!Finite(p.position) || !Finite(p.velocity) || !Finite(effect.DrawPosition(p)) || !std::isfinite(p.lifetime))
            fuzz::Broken("a particle left the finite numbers");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    world = fuzz::QuietWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto read = fuzz::ReadAsset<engine::ParticlePreset>(data, size, "a preset was refused without a reason");
    if (!read)
        return 0;
    engine::ParticlePreset& preset = *read;
    CheckBounds(preset);
    engine::GameObject* node = world->CreateObject("Effect");
    node->transform.SetEulerAngles({10.0f, 20.0f, 30.0f});
    auto* effect = node->AddComponent<engine::ParticleEffect>();
    effect->SetPreset(&preset);
    effect->Play();
    CheckParticles(*effect, preset);
    for (const float dt : {1.0f / 60.0f, 1.0f / 60.0f, 0.5f, 1.0f / 60.0f, 3.0f, 1.0f / 60.0f}) {
        effect->Step(dt);
        CheckParticles(*effect, preset);
    }
    effect->Play();   // again, with particles still in the air
    effect->Step(1.0f / 60.0f);
    CheckParticles(*effect, preset);
    world->DestroyImmediate(node);
    // Frees the node now: left for the world's end at exit, the effect would outlive the list it leaves.
    world->Step(0.0f);
    return 0;
}
