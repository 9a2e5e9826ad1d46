/*
 * Writes two members into the state report from the current world, one for its animators and one
 * for its particle effects. Both builders fetch their components through the same helper, skip
 * those not active and enabled, and copy plain values into JSON. Without a world both members are
 * still written, with empty lists and zero counts.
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

// Every T of `world` (Animator, ParticleEffect); none without a world.
template <class T>
const std::vector<T*>& AllOf(const engine::World* world)
{
    // Static because a reference to it is returned: a local vector would be gone before the
    // caller's loop starts.
    static const std::vector<T*> none;
    return world ? T::All(*world) : none;
}

nlohmann::json AnimatorList(const engine::World* world)
{
    nlohmann::json list = nlohmann::json::array();
    for (const engine::Animator* anim : AllOf<engine::Animator>(world))
        if (anim->IsActiveAndEnabled())
            list.push_back({{"path", StateReport::NodePath(anim->transform())},
                            {"state", anim->CurrentState()},
                            {"normalizedTime", anim->NormalizedTime()}});
    return list;
}

nlohmann::json ParticleSummary(const engine::World* world)
{
    int playing = 0;
    int alive = 0;
    nlohmann::json effects = nlohmann::json::array();
    for (const engine::ParticleEffect* fx : AllOf<engine::ParticleEffect>(world)) {
        if (!fx->IsActiveAndEnabled() || !fx->IsPlaying())
            continue;
        ++playing;
        alive += fx->AliveCount();
        effects.push_back({{"path", StateReport::NodePath(fx->transform())}, {"alive", fx->AliveCount()}});
    }
    // Effects playing with 10, 5 and 0 particles give playing 3, alive 15 and three entries: one
    // without particles still counts.
    return {{"playing", playing}, {"alive", alive}, {"effects", std::move(effects)}};
}

}  // namespace

void AddMotionState(nlohmann::json& state)
{
    const engine::World* world = engine::World::CurrentOrNull();
    state["animators"] = AnimatorList(world);
    state["particles"] = ParticleSummary(world);
}

}  // namespace app
