#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

// The states an Animator moves between: each state plays a clip (or only keeps time for `length` seconds when
// it has none), transitions are fired by trigger name, and a one-shot state may exit to a `next` state when
// its clip ends. A trigger with no transition moves to the state of the same name when there is one.
// Assets live below the assets folder ("Anim/Chicken"):
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Anim/Chicken/Idle"},
//               {"name": "Catch", "clip": "Anim/Chicken/Catch", "next": "Idle", "speed": 1}],
//    "transitions": [{"trigger": "Grab", "to": "Catch"}]}
// A state without a clip gives "length" and "loop" itself, as an animator's inline states do.
// Every member is checked for its type and range (a state's speed runs from 0 to maxSpeed, a clip-less
// state's length is 0 or a clip's length); a controller that breaks a rule is malformed, with an error naming
// the state and the member.
class AnimatorController {
public:
    // A hundred times as fast is far beyond any animation; far faster, a frame's time turns infinite.
    static constexpr double maxSpeed = 100.0;

    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;
        float length = 1.0f;   // seconds at speed 1: the clip's length when there is a clip
        bool loop = false;
        std::string next;
        float speed = 1.0f;    // multiplies the animator's speed in this state
    };

    std::vector<State> states;
    std::map<std::string, std::string, std::less<>> transitions;
    std::string defaultState;

    // The controller at `path`, parsed once and kept (its clips loaded with it); null after a logged error.
    static const AnimatorController* Load(std::string_view path);
    // Reads "defaultState", "states" and "transitions"; clips named by a state are loaded by path. False with
    // `error` set when the JSON is not a controller.
    static bool FromJson(const nlohmann::json& json, AnimatorController& controller, std::string& error);

    void AddState(State state);
    const State* Find(std::string_view name) const;
    int IndexOf(std::string_view name) const;   // -1 for an unknown state
};

}  // namespace engine
