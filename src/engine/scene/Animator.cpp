#include "engine/scene/Animator.h"

#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

const Animator::State* Animator::Find(std::string_view name) const
{
    for (const State& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Animator::AddState(State state)
{
    if (states.empty() && defaultState.empty()) {
        defaultState = state.name;
        current = state.name;
    }
    states.push_back(std::move(state));
}

void Animator::SetTrigger(std::string_view trigger)
{
    lastTrigger = std::string(trigger);
    ++triggerCounts[lastTrigger];
    if (const auto it = transitions.find(trigger); it != transitions.end())
        Play(it->second);
    else if (Find(trigger))
        Play(trigger);
}

void Animator::ResetTrigger(std::string_view trigger)
{
    if (lastTrigger == trigger)
        lastTrigger.clear();
}

void Animator::Rebind()
{
    current = defaultState;
    stateTime = 0.0f;
    lastTrigger.clear();
    triggerCounts.clear();
}

void Animator::Play(std::string_view state)
{
    current = std::string(state);
    stateTime = 0.0f;
}

float Animator::NormalizedTime() const
{
    const State* s = Find(current);
    if (!s || s->length <= 0.0f)
        return 1.0f;
    const float t = stateTime / s->length;
    return s->loop ? t - std::floor(t) : std::min(t, 1.0f);
}

int Animator::TriggerCount(std::string_view trigger) const
{
    const auto it = triggerCounts.find(trigger);
    return it == triggerCounts.end() ? 0 : it->second;
}

float Animator::ClipLength(std::string_view state) const
{
    const State* s = Find(state);
    return s ? s->length : 0.0f;
}

void Animator::Update()
{
    stateTime += Time::deltaTime() * speed;
    const State* s = Find(current);
    if (s && !s->loop && !s->next.empty() && stateTime >= s->length)
        Play(s->next);
}

void Animator::LoadFields(const nlohmann::json& fields)
{
    speed = fields.value("speed", speed);
    if (const auto it = fields.find("states"); it != fields.end() && it->is_array())
        for (const auto& s : *it)
            AddState({s.value("name", ""), s.value("length", 1.0f), s.value("loop", false), s.value("next", "")});
    if (const auto it = fields.find("transitions"); it != fields.end() && it->is_array())
        for (const auto& t : *it)
            AddTransition(t.value("trigger", ""), t.value("to", ""));
    if (fields.contains("defaultState"))
        SetDefaultState(fields.value("defaultState", ""));
}

}  // namespace engine
