/*
 * Simulates particles on the CPU and works out where each is drawn. SetPreset sizes the pool, Play
 * resets the emission clock and fires the burst, and each Step moves the live particles, removes
 * the expired and then emits what the rate has made due. Burst and rate both go through Emit,
 * which keeps the count within the preset's maximum. Positions are kept in world space, in canvas
 * units or relative to the node, depending on the preset's worldSpace and on onScreenCanvas, so
 * EmitOrigin, Emit and DrawPosition must agree on the choice.
 */
#include "engine/scene/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The list does not own the effects: OnLeaveWorld must take one out before it is destroyed, or its
// pointer dangles here.
struct Effects {
    std::vector<ParticleEffect*> all;   // in creation order
};

// Each effect gets its own seed from the order effects are made in, so a run is the same every time.
std::uint32_t effectsMade = 0;

// The multiplier is odd and the arithmetic wraps, so different counts give different seeds until
// the counter itself wraps.
std::uint32_t NextSeed() { return 0x9E3779B9u ^ (++effectsMade * 0x85EBCA6Bu); }

const ParticlePreset& DefaultPreset()
{
    static const ParticlePreset preset;
    return preset;
}

bool IsOnScreenCanvas(const Transform& node)
{
    const Canvas* canvas = RootCanvasOf(node);
    return canvas && canvas->renderMode == RenderMode::ScreenSpace;
}

// Screen-canvas particles live in UI units measured from the screen's centre; drawing turns them into pixels
// with the canvas's scale of the moment, as the canvas does its own units.
Vec3 ScreenCentre()
{
    return {static_cast<float>(Platform().screenWidth) * 0.5f, static_cast<float>(Platform().screenHeight) * 0.5f, 0.0f};
}

Vec3 NodeInCanvasUnits(const Transform& node)
{
    const auto frame = UiFrameOf(node);
    // On a 1920x1080 screen at scale 2, a frame at pixel (1160, 540) gives (100, 0). A node
    // without a frame counts as the centre.
    return frame ? (frame->position - ScreenCentre()) / Canvas::ScaleFactor() : Vec3::Zero();
}

}  // namespace

void ParticleEffect::RestartSeeds() { effectsMade = 0; }

ParticleEffect::ParticleEffect() : randomState(NextSeed()) { SetPreset(&DefaultPreset()); }

const std::vector<ParticleEffect*>& ParticleEffect::All(const World& world) { return world.Registry<Effects>().all; }

void ParticleEffect::OnJoinWorld() { GetWorld().Registry<Effects>().all.push_back(this); }

void ParticleEffect::OnLeaveWorld() { std::erase(GetWorld().Registry<Effects>().all, this); }

void ParticleEffect::SetPreset(const ParticlePreset* newPreset)
{
    // Null becomes the default, so `preset` is never null once constructed and the other methods
    // use it unchecked. Only the pointer is kept, so the preset must outlive its use here.
    preset = newPreset ? newPreset : &DefaultPreset();
    particles.clear();
    // reserve never lowers the capacity, so the old pool is released first; otherwise a small
    // preset could keep a large one's memory.
    particles.shrink_to_fit();
    particles.reserve(static_cast<size_t>(preset->maxParticles));
    emitting = false;
}

void ParticleEffect::Play()
{
    ++playCount;
    onScreenCanvas = gameObject && IsOnScreenCanvas(transform());
    emitting = true;
    elapsed = 0.0f;
    rateCarry = 0.0f;
    // The burst comes last because Emit reads onScreenCanvas to choose the origin and rotation.
    Emit(preset->burst);
}

void ParticleEffect::Stop() { emitting = false; }

void ParticleEffect::Clear()
{
    emitting = false;
    particles.clear();
}

float ParticleEffect::NextUnit()
{
    // xorshift32: cheap, and apart from the game's own random numbers.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never reached.
    return static_cast<float>(randomState >> 8) * (1.0f / 16777216.0f);
}

float ParticleEffect::RandomRange(const float range[2]) { return range[0] + (range[1] - range[0]) * NextUnit(); }

Vec3 ParticleEffect::RandomDirection()
{
    // A direction inside the cone of `spread` degrees around the preset's direction, even over the cap.
    const float cosMax = std::cos(std::clamp(preset->spread, 0.0f, 180.0f) * DEG_TO_RAD);
    // Equal steps of the cosine cover equal areas of a sphere, which makes the spread even. With a
    // spread of 90, cosMax is about 0, and a draw of 0.5 gives a cosine of 0.5, 60 degrees off the
    // axis.
    const float cosTheta = 1.0f - NextUnit() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = NextUnit() * 6.2831853f;
    const Vec3 axis = preset->direction;
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and leave no usable sideways direction.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    const Vec3 u = Normalized(Cross(helper, axis));
    const Vec3 v = Cross(axis, u);
    return axis * cosTheta + u * (sinTheta * std::cos(phi)) + v * (sinTheta * std::sin(phi));
}

Vec3 ParticleEffect::EmitOrigin() const
{
    if (!preset->worldSpace)
        return Vec3::Zero();
    return onScreenCanvas ? NodeInCanvasUnits(transform()) : transform().Position();
}

void ParticleEffect::Emit(int count)
{
    if (!gameObject)
        return;
    const int room = preset->maxParticles - static_cast<int>(particles.size());
    // With a pool of 32 and 28 alive, a burst of 10 emits 4; the other 6 are dropped, not saved
    // for later.
    count = std::min(count, room);
    if (count <= 0)
        return;
    const Vec3 origin = EmitOrigin();
    // Local particles are turned later, by TransformPoint in DrawPosition, so turning them here as
    // well would apply the rotation twice.
    const bool turn = preset->worldSpace && !onScreenCanvas;
    const Quat rotation = turn ? transform().Rotation() : Quat::Identity();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        const Vec3 direction = RandomDirection();
        p.velocity = (turn ? rotation.Rotate(direction) : direction) * RandomRange(preset->speed);
        p.lifetime = RandomRange(preset->lifetime);
        particles.push_back(p);
    }
}

void ParticleEffect::Step(float dt)
{
    if (dt <= 0.0f)
        return;
    const Vec3 gravity = preset->gravity;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        // Position uses the velocity just updated: from rest, with gravity -10 and dt 0.1,
        // velocity becomes -1 and the particle moves -0.1.
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so places freed in this step can be filled in the same step.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting)
        return;
    elapsed += dt;
    if (!preset->loop && elapsed >= preset->duration) {
        emitting = false;
        return;
    }
    // The fraction is carried so that the rate holds at any frame time: at 10 a second and dt
    // 0.25, 2.5 emits 2 and carries 0.5, then 3.0 emits 3.
    rateCarry += preset->rate * dt;
    const int due = static_cast<int>(rateCarry);
    rateCarry -= static_cast<float>(due);
    Emit(due);
}

Vec3 ParticleEffect::DrawPosition(const Particle& p) const
{
    if (onScreenCanvas) {
        // The screen is flat: a particle's depth (its direction leaves the cone in 3D) is dropped, as the
        // canvas drops its own.
        const Vec3 units = preset->worldSpace ? p.position : NodeInCanvasUnits(transform()) + p.position;
        // Undoes NodeInCanvasUnits, with the scale read at drawing time, so particles in flight
        // follow a change of scale.
        const Vec3 pixels = ScreenCentre() + units * Canvas::ScaleFactor();
        return {pixels.x, pixels.y, 0.0f};
    }
    return preset->worldSpace ? p.position : transform().TransformPoint(p.position);
}

void ParticleEffect::Awake()
{
    if (playOnAwake)
        Play();
}

void ParticleEffect::OnEnable()
{
    if (playOnEnable)
        Play();
}

void ParticleEffect::Update() { Step(Time::deltaTime()); }

void ParticleEffect::LoadFields(const nlohmann::json& fields)
{
    playOnAwake = fields.value("playOnAwake", playOnAwake);
    playOnEnable = fields.value("playOnEnable", playOnEnable);
    // An empty or absent path keeps the current preset, while a failed load gives null, which
    // SetPreset turns into the default.
    if (const std::string path = fields.value("preset", ""); !path.empty())
        SetPreset(ParticlePreset::Load(path));
}

}  // namespace engine
