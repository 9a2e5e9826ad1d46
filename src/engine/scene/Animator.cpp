#include "engine/scene/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/JsonMembers.h"
#include "engine/scene/MeshShape.h"
#include "engine/scene/Visibility.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool poseOnDemand = false;

// CurrentState returns a reference, so the answer for no state must outlive the call.
const std::string& NoState()
{
    static const std::string none;
    return none;
}

bool IsTransformProperty(ClipProperty property)
{
    return property == ClipProperty::Position || property == ClipProperty::Rotation || property == ClipProperty::Scale;
}

AnimationClip::Value FromColor(float r, float g, float b, float a) { return {r, g, b, a}; }

// A blend of two rotation keys is a quaternion again once its length is one.
Quat Normalized(const AnimationClip::Value& v)
{
    // Blending shortens a quaternion: halfway between (0, 0, 0, 1) and (0, 0, 0.707, 0.707) lies
    // (0, 0, 0.354, 0.854), whose length is about 0.924. A zero length cannot be divided by and
    // gives the identity.
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    return length > 0.0f ? Quat{v[0] / length, v[1] / length, v[2] / length, v[3] / length} : Quat::Identity();
}

}  // namespace

// A world's animators: all of them in creation order, and those whose Update left parts for later, in the
// order they did so.
struct Animator::Animators {
    std::vector<Animator*> all;
    std::vector<Animator*> pending;
};

void Animator::OnJoinWorld() { GetWorld().Registry<Animators>().all.push_back(this); }

void Animator::OnLeaveWorld()
{
    Animators& animators = GetWorld().Registry<Animators>();
    std::erase(animators.all, this);
    if (queued)
        std::erase(animators.pending, this);
    queued = false;
}

const std::vector<Animator*>& Animator::All(const World& world) { return world.Registry<Animators>().all; }

void Animator::SetPoseOnDemand(bool onDemand)
{
    // Switching off must not leave anything behind that nobody will ever pose.
    if (!onDemand)
        if (World* world = World::CurrentOrNull())
            PosePending(*world);
    poseOnDemand = onDemand;
}

bool Animator::PoseOnDemand() { return poseOnDemand; }

void Animator::PosePending(World& world)
{
    auto& pending = world.Registry<Animators>().pending;
    // Posing writes local transforms only: nothing here can run game code, read a world value (which could
    // start this again) or queue another animator.
    for (Animator* animator : pending) {
        animator->queued = false;
        if (animator->stale)
            animator->Evaluate(Parts::OnDemand);
    }
    pending.clear();
}

void Animator::MarkPartsForLater()
{
    // The parts are marked once each time they fall behind; until they are posed, they stay marked (a read
    // of one poses them all, and clears `stale`).
    if (!stale) {
        stale = true;
        for (Binding& b : bindings)
            if (b.onDemand)
                b.node->PoseLater();
    }
    if (!queued) {
        queued = true;
        World& world = GetWorld();
        world.Registry<Animators>().pending.push_back(this);
        world.SetLatePoser(&PosePending);
    }
}

AnimatorController& Animator::Own()
{
    // An animator that shares a controller asset copies it before changing it, so the asset stays as loaded.
    if (controller != &own) {
        // The curve table points into the clips, not into the controller, so its pointers survive
        // this copy.
        own = *controller;
        controller = &own;
    }
    return own;
}

// Switches to a shared controller, or back to the animator's own one on null, and starts in its
// default state.
void Animator::SetController(const AnimatorController* shared)
{
    // Must come before the bindings are cleared, since they hold the rest values. Otherwise the
    // next Bind would take a half-played pose for the rest pose.
    RestoreRest();
    controller = shared ? shared : &own;
    bound = false;
    bindings.clear();
    stateCurves.clear();
    current = controller->IndexOf(controller->defaultState);
    stateTime = 0.0f;
}

void Animator::AddState(State state)
{
    AnimatorController& c = Own();
    // Read before the state is added, because adding the first state fills in an empty default
    // name.
    const bool first = c.defaultState.empty();
    c.AddState(std::move(state));
    if (first)
        current = c.IndexOf(c.defaultState);
    // The curve table has one row per state, so a new state needs it built again.
    bound = false;
}

// A second target for the same trigger replaces the first. The curve table does not depend on
// transitions, so the bindings stay.
void Animator::AddTransition(std::string trigger, std::string to) { Own().transitions[std::move(trigger)] = std::move(to); }

// Also moves to that state at once and restarts the clock, rather than waiting for a Rebind.
void Animator::SetDefaultState(std::string state)
{
    Own().defaultState = std::move(state);
    current = own.IndexOf(own.defaultState);
    stateTime = 0.0f;
    settled = false;
}

const std::string& Animator::CurrentState() const
{
    const State* s = Current();
    return s ? s->name : NoState();
}

// Acts immediately: the state has changed by the time this returns. A trigger that leads nowhere
// is still recorded and counted.
void Animator::SetTrigger(std::string_view trigger)
{
    lastTrigger.assign(trigger);
    const auto counted = std::find_if(triggerCounts.begin(), triggerCounts.end(),
                                      [trigger](const auto& entry) { return entry.first == trigger; });
    if (counted != triggerCounts.end()) {
        ++counted->second;
    } else {
        if (triggerCounts.empty())
            triggerCounts.reserve(4);   // an animator fires a handful of triggers: one allocation for all
        triggerCounts.emplace_back(std::string(trigger), 1);
    }
    // A transition wins over a state of the same name. With "Grab" mapped to "Catch", firing
    // "Grab" plays "Catch" even if a state "Grab" exists.
    if (const auto it = controller->transitions.find(trigger); it != controller->transitions.end())
        Play(it->second);
    else if (controller->Find(trigger))
        Play(trigger);
}

// Forgets only the record of the last trigger; the state change it caused and its count remain.
void Animator::ResetTrigger(std::string_view trigger)
{
    if (lastTrigger == trigger)
        lastTrigger.clear();
}

// Keeps the bindings, so the rest values recorded earlier go on being used.
void Animator::Rebind()
{
    RestoreRest();
    current = controller->IndexOf(controller->defaultState);
    stateTime = 0.0f;
    lastTrigger.clear();
    triggerCounts.clear();
}

// Playing the current state restarts it. An unknown name leaves no current state, and the next
// evaluation then holds the bound nodes at rest.
void Animator::Play(std::string_view state)
{
    current = controller->IndexOf(state);
    stateTime = 0.0f;
    // Without this, Update would return early after a finished state and the new one would never
    // be posed.
    settled = false;
}

// With length 0.5 and stateTime 1.3 the ratio is 2.6: a looping state gives 0.6, a one-shot gives
// 1. A state without length counts as finished.
float Animator::NormalizedTime() const
{
    const State* s = Current();
    if (!s || s->length <= 0.0f)
        return 1.0f;
    const float t = stateTime / s->length;
    return s->loop ? t - std::floor(t) : std::min(t, 1.0f);
}

int Animator::TriggerCount(std::string_view trigger) const
{
    for (const auto& [name, count] : triggerCounts)
        if (name == trigger)
            return count;
    return 0;
}

float Animator::ClipLength(std::string_view state) const
{
    const State* s = controller->Find(state);
    return s ? s->length : 0.0f;
}

// Finds or creates the one binding for a node and property. Curves from several states share it,
// and with it a single rest value, read from the node as it stands when the binding is made.
int Animator::BindingFor(Transform& node, ClipProperty property)
{
    for (size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].node == &node && bindings[i].property == property)
            return static_cast<int>(i);
    Binding b;
    b.node = &node;
    b.property = property;
    b.shape = node.gameObject->GetComponent<MeshShape>();
    b.graphic = node.gameObject->GetComponent<Graphic>();
    b.group = node.gameObject->GetComponent<CanvasGroup>();
    switch (property) {
    case ClipProperty::Position: {
        const Vec3 p = node.LocalPosition();
        b.rest = {p.x, p.y, p.z, 0.0f};
        // The idle values are neutral for the way Apply combines them with rest: zero offset,
        // identity turn and, for scale, a factor of one.
        b.idle = {0.0f, 0.0f, 0.0f, 0.0f};
        break;
    }
    case ClipProperty::Rotation: {
        const Quat q = node.LocalRotation();
        b.rest = {q.x, q.y, q.z, q.w};
        b.idle = {0.0f, 0.0f, 0.0f, 1.0f};
        break;
    }
    case ClipProperty::Scale: {
        const Vec3 s = node.LocalScale();
        b.rest = {s.x, s.y, s.z, 0.0f};
        b.idle = {1.0f, 1.0f, 1.0f, 0.0f};
        break;
    }
    case ClipProperty::Active:
        b.rest = b.idle = {node.gameObject->ActiveSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        break;
    case ClipProperty::Color:
        if (b.shape)
            b.rest = FromColor(b.shape->color.r, b.shape->color.g, b.shape->color.b, b.shape->color.a);
        else if (b.graphic)
            b.rest = FromColor(b.graphic->color.r, b.graphic->color.g, b.graphic->color.b, b.graphic->color.a);
        // With neither a shape nor a graphic both stay zero, and Apply has nothing to write to.
        b.idle = b.rest;
        break;
    case ClipProperty::Alpha:
        // The order group, shape, graphic must match Apply, so that the value restored goes to
        // where it was read.
        b.rest[0] = b.group ? b.group->alpha : b.shape ? b.shape->color.a : b.graphic ? b.graphic->color.a : 1.0f;
        b.idle = b.rest;
        break;
    }
    // The node is at rest now, so applying idle first writes nothing.
    b.written = b.idle;
    bindings.push_back(b);
    return static_cast<int>(bindings.size()) - 1;
}

void Animator::Bind()
{
    // Parts left for later are posed from the bindings they were left with, before those are made again.
    if (stale)
        Evaluate(Parts::OnDemand);
    bound = true;
    settled = false;
    overSolids = gameObject->GetComponentInChildren<MeshShape>(true) != nullptr;
    bindings.clear();
    const auto& states = controller->states;
    size_t curveCount = 0;
    for (const State& state : states)
        curveCount += state.clip ? state.clip->curves.size() : 0;
    bindings.reserve(curveCount);
    // Which curve of which state drives which binding, gathered in one list kept for every animator's binding:
    // a chicken bound as the line grows then costs its bindings and its table, nothing more.
    struct Driven {
        size_t state;
        int binding;
        const AnimationClip::Curve* curve;
    };
    static std::vector<Driven> driven;
    driven.clear();
    for (size_t s = 0; s < states.size(); ++s) {
        if (!states[s].clip)
            continue;
        for (const AnimationClip::Curve& curve : states[s].clip->curves) {
            Transform* node = curve.path.empty() ? &transform() : transform().Find(curve.path);
            if (!node) {
                LogWarning("Animator on " + gameObject->name + ": clip " + states[s].clip->name +
                           " animates the missing node \"" + curve.path + "\"; that curve is skipped");
                continue;
            }
            driven.push_back({s, BindingFor(*node, curve.property), &curve});
        }
    }
    // Game code may move the animator's own node, or look at whether a part is active: those are posed in
    // Update. The parts below, over solids, are nobody's but the animator's; their transforms are posed
    // late, as their world values pose them before anyone reads them. Colours are read straight from the
    // shapes, so they are posed in Update too.
    anyEager = anyOnDemand = false;
    for (Binding& b : bindings) {
        b.onDemand = overSolids && b.node != &transform() && IsTransformProperty(b.property);
        (b.onDemand ? anyOnDemand : anyEager) = true;
    }
    stateCurves.assign(states.size() * bindings.size(), nullptr);
    for (const Driven& d : driven)
        stateCurves[d.state * bindings.size() + static_cast<size_t>(d.binding)] = d.curve;
}

void Animator::Apply(Binding& b, const AnimationClip::Value& v)
{
    // Compares with the last value written here, not with the node, so a change made elsewhere
    // stays until the curve's value changes.
    if (v == b.written)
        return;
    b.written = v;
    switch (b.property) {
    case ClipProperty::Position:
        b.node->SetLocalPosition({b.rest[0] + v[0], b.rest[1] + v[1], b.rest[2] + v[2]});
        break;
    case ClipProperty::Rotation:
        b.node->SetLocalRotation(Quat{b.rest[0], b.rest[1], b.rest[2], b.rest[3]} * Normalized(v));
        break;
    case ClipProperty::Scale:
        b.node->SetLocalScale({b.rest[0] * v[0], b.rest[1] * v[1], b.rest[2] * v[2]});
        break;
    case ClipProperty::Active:
        // A value blended from 0 to 1 switches the node on at the halfway point. Active bindings
        // are never on demand, so PosePending does not reach this call.
        b.node->gameObject->SetActive(v[0] >= 0.5f);
        break;
    case ClipProperty::Color:
        if (b.shape)
            b.shape->color = {v[0], v[1], v[2], v[3]};
        else if (b.graphic)
            b.graphic->color = {v[0], v[1], v[2], v[3]};
        break;
    case ClipProperty::Alpha:
        if (b.group)
            b.group->alpha = v[0];
        else if (b.shape)
            b.shape->color.a = v[0];
        else if (b.graphic)
            b.graphic->color.a = v[0];
        break;
    }
}

void Animator::Evaluate(Parts parts)
{
    const State* s = Current();
    const size_t count = bindings.size();
    float time = 0.0f;
    if (s && s->length > 0.0f)
        time = s->loop ? std::fmod(stateTime, s->length) : std::min(stateTime, s->length);
    const AnimationClip::Curve* const* curves = s && count ? &stateCurves[static_cast<size_t>(current) * count] : nullptr;
    for (size_t i = 0; i < count; ++i) {
        Binding& b = bindings[i];
        if ((parts == Parts::Eager && b.onDemand) || (parts == Parts::OnDemand && !b.onDemand))
            continue;
        const AnimationClip::Curve* curve = curves ? curves[i] : nullptr;
        Apply(b, curve ? AnimationClip::Sample(*curve, time) : b.idle);
    }
    // The eager parts alone do not make a whole pose.
    if (parts != Parts::Eager) {
        settled = WillPoseTheSame();
        stale = false;
    }
}

// Covers eager and on-demand bindings alike. The animator may remain queued; PosePending then
// skips it because stale is false.
void Animator::RestoreRest()
{
    for (Binding& b : bindings)
        Apply(b, b.idle);
    settled = false;
    stale = false;   // nothing left for later: the rest pose is the whole pose now
}

void Animator::Update()
{
    if (!bound)
        Bind();
    if (const State* s = Current()) {
        stateTime += Time::deltaTime() * speed * s->speed;
        if (!s->loop && !s->next.empty() && stateTime >= s->length)
            Play(s->next);
    }
    if (settled)
        return;
    if (overSolids)
        if (const Visibility* visibility = Visibility::Of(gameObject->GetWorld());
            visibility && !visibility->Seen(*gameObject))
            return;
    // The last pose of a state that stops changing is made whole at once, so that the animator rests from
    // now on whether or not anything looks.
    if (!anyOnDemand || !poseOnDemand || WillPoseTheSame()) {
        Evaluate();
        return;
    }
    if (anyEager)
        Evaluate(Parts::Eager);
    LeavePoseForLater();
}

void Animator::PoseNow()
{
    if (!bound)
        Bind();
    if (!anyOnDemand || !poseOnDemand) {
        Evaluate();
        return;
    }
    if (anyEager)
        Evaluate(Parts::Eager);
    LeavePoseForLater();
}

void Animator::OnDisable()
{
    // A destroyed animator's nodes may be going away with it; only a live one puts them back at rest.
    stale = false;
    // The state and its time are kept, so an animator enabled again carries on from where it
    // stopped.
    if (!gameObject->IsDestroyed())
        RestoreRest();
}

void Animator::LoadFields(const nlohmann::json& fields)
{
    const auto logError = [this](const std::string& error) {
        LogError("Animator on " + (gameObject ? gameObject->name : std::string("?")) + ": " + error);
    };
    // A speed out of range keeps the speed the animator has; the states still load.
    if (std::string error; !ReadMember(fields, "speed", speed, {0.0, AnimatorController::maxSpeed}, error))
        logError(error);
    if (const std::string path = fields.value("controller", ""); !path.empty()) {
        SetController(AnimatorController::Load(path));
        return;
    }
    AnimatorController parsed;
    std::string error;
    if (!AnimatorController::FromJson(fields, parsed, error)) {
        logError(error);
        return;
    }
    for (State& s : parsed.states)
        AddState(std::move(s));
    for (auto& [trigger, to] : parsed.transitions)
        AddTransition(trigger, to);
    if (!parsed.defaultState.empty() && fields.contains("defaultState"))
        SetDefaultState(parsed.defaultState);
}

}  // namespace engine
