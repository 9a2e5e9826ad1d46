#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small animation controller: named states, each with a clip length, and transitions fired by triggers.
// Game code fires triggers and sets the speed; what a state looks like is up to the components that read
// CurrentState() (a view may tween its parts when the state changes). A state whose clip ends moves on to its
// `next` state, if it names one. From a template:
//   {"type":"Animator","defaultState":"Idle","states":[{"name":"Idle","length":1,"loop":true},
//    {"name":"Catch","length":0.4167,"next":"Idle"}],"transitions":[{"trigger":"Catch","to":"Catch"}]}
// A trigger with no transition moves to the state of the same name when there is one.
class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 1.0f;   // seconds at speed 1
        bool loop = false;
        std::string next;
    };

    float speed = 1.0f;

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Back to the default state with no pending trigger (an animator's rebind).
    void Rebind();
    void Play(std::string_view state);

    const std::string& CurrentState() const { return current; }
    float NormalizedTime() const;   // 0..1 through the current clip (wraps for looping clips)
    const std::string& LastTrigger() const { return lastTrigger; }
    int TriggerCount(std::string_view trigger) const;   // how often a trigger fired since the last Rebind
    float ClipLength(std::string_view state) const;     // 0 for an unknown state

    void AddState(State state);
    void AddTransition(std::string trigger, std::string to) { transitions[std::move(trigger)] = std::move(to); }
    void SetDefaultState(std::string state) { defaultState = std::move(state); current = defaultState; }

    void Update() override;
    void LoadFields(const nlohmann::json& fields) override;

private:
    const State* Find(std::string_view name) const;

    std::vector<State> states;
    std::map<std::string, std::string, std::less<>> transitions;
    std::map<std::string, int, std::less<>> triggerCounts;
    std::string defaultState;
    std::string current;
    std::string lastTrigger;
    float stateTime = 0.0f;
};

}  // namespace engine
