#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/ParticlePreset.h"

#include <cstdint>
#include <vector>

namespace engine {

// A particle effect on a node, shaped by a ParticlePreset. Play() starts it from the beginning (its burst
// leaves at once, particles already in the air fly on); Stop() ends the emission and lets the live
// particles finish. Particles live in a pool of the preset's size, made when the preset is set, so playing
// and stepping allocate nothing; when the pool is full, new particles wait for old ones to die. The effect
// steps in its Update (scaled time) while its object is active, with its own random sequence, so effects
// never change what the game's random numbers give. Under a screen-space canvas the effect lives in UI units
// and draws over the UI; elsewhere it lives in the world and draws after the solids.
// An effect may play by itself when it wakes (playOnAwake) or every time its object becomes active
// (playOnEnable), so an animation that switches its node on sets it off.
// Template fields: {"type": "ParticleEffect", "preset": "Effects/CoinBurst", "playOnAwake": false,
// "playOnEnable": false}.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vec3 position;   // world (or UI units from the screen's centre), or local to the node in local space
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleEffect();

    bool playOnAwake = false;
    bool playOnEnable = false;

    void Play();
    void Stop();
    // Stops and removes every live particle.
    void Clear();

    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    int PlayCount() const { return playCount; }
    int AliveCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    const ParticlePreset* Preset() const { return preset; }
    void SetPreset(const ParticlePreset* newPreset);
    // Whether the effect lives on a screen-space canvas (decided when it first plays).
    bool OnScreenCanvas() const { return onScreenCanvas; }

    // Where a particle is drawn: its position in the world (or in screen pixels on a screen canvas).
    Vec3 DrawPosition(const Particle& p) const;

    // Advances the effect by `dt` seconds; Update calls it with the frame time.
    void Step(float dt);

    // Every effect of `world`, in creation order (the renderer draws the playing ones).
    static const std::vector<ParticleEffect*>& All(const World& world);
    // Effects made from now on are seeded as in a new process: a game started twice in one process (tests,
    // benchmarks) then draws the same particles both times.
    static void RestartSeeds();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LoadFields(const nlohmann::json& fields) override;
    void OnJoinWorld() override;
    void OnLeaveWorld() override;

private:
    void Emit(int count);
    Vec3 EmitOrigin() const;
    Vec3 RandomDirection();
    float RandomRange(const float range[2]);
    float NextUnit();   // [0, 1)

    const ParticlePreset* preset = nullptr;
    std::vector<Particle> particles;   // live particles only; capacity is the pool
    bool emitting = false;
    bool onScreenCanvas = false;
    float elapsed = 0.0f;
    float rateCarry = 0.0f;
    int playCount = 0;
    std::uint32_t randomState;
};

}  // namespace engine
