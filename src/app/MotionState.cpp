/*
 * Reports animators and playing particle effects as JSON under two members of the caller's state
 * object. Both lists walk the engine's global component lists, keep what InCurrentWorld accepts
 * and name each node with StateReport::NodePath. Nothing in the scene is modified.
 */
#include "app/MotionState.h"

#include "app/StateReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleEffect.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

// With no current world the comparison is against null, which no world's address equals, so both
// reports come out empty rather than failing.
bool InCurrentWorld(const engine::Component& c)
{
    return c.gameObject && &c.GetWorld() == engine::World::CurrentOrNull() && c.IsActiveAndEnabled();
}

nlohmann::json AnimatorList()
{
    nlohmann::json list = nlohmann::json::array();
    for (const engine::Animator* anim : engine::Animator::All())
        if (InCurrentWorld(*anim))
            list.push_back({{"path", StateReport::NodePath(anim->transform())},
                            {"state", anim->CurrentState()},
                            {"normalizedTime", anim->NormalizedTime()}});
    return list;
}

nlohmann::json ParticleSummary()
{
    int playing = 0;
    int alive = 0;
    nlohmann::json effects = nlohmann::json::array();
    for (const engine::ParticleEffect* fx : engine::ParticleEffect::All()) {
        if (!InCurrentWorld(*fx) || !fx->IsPlaying())
            continue;
        // Counted after the filter, so two playing effects with 3 and 5 particles give playing 2
        // and alive 8, and a stopped effect adds nothing even if listed by the engine.
        ++playing;
        alive += fx->AliveCount();
        effects.push_back({{"path", StateReport::NodePath(fx->transform())}, {"alive", fx->AliveCount()}});
    }
    return {{"playing", playing}, {"alive", alive}, {"effects", std::move(effects)}};
}

}  // namespace

void AddMotionState(nlohmann::json& state)
{
    state["animators"] = AnimatorList();
    state["particles"] = ParticleSummary();
}

}  // namespace app
