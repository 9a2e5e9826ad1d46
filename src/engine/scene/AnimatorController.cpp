/*
 * Builds animator controllers from JSON and looks their states up by name. Load hands FromJson to
 * the asset loader as the parser; FromJson reads the states first, then the transitions, and the
 * default state last, since that name is checked against the states already added. The helpers
 * share one error string, and the first failure ends the reading, so a controller whose parsing
 * failed may be partly filled.
 */
#include "engine/scene/AnimatorController.h"

#include "engine/io/JsonMembers.h"
#include "engine/io/ParsedAsset.h"
#include "engine/scene/AnimationClip.h"

#include <nlohmann/json.hpp>

namespace engine {

// The clip, when there is one, overrides whatever length and loop the caller put in the state.
void AnimatorController::AddState(State state)
{
    if (state.clip) {
        state.length = state.clip->length;
        state.loop = state.clip->loop;
    }
    // The first state added becomes the default unless one is already named. This has to run
    // before the move below, which takes the name away.
    if (states.empty() && defaultState.empty())
        defaultState = state.name;
    states.push_back(std::move(state));
}

// The pointer goes into the states vector, so a later AddState may leave it dangling.
const AnimatorController::State* AnimatorController::Find(std::string_view name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &states[static_cast<size_t>(index)];
}

int AnimatorController::IndexOf(std::string_view name) const
{
    // Names are not kept unique: of two states called "Idle", the one added first is found.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

bool ReadStateMembers(const nlohmann::json& json, AnimatorController::State& state, std::string& clip, std::string& error)
{
    if (!ReadMember(json, "length", state.length, {0.0, AnimationClip::maxLength}, error) ||
        !ReadMember(json, "loop", state.loop, error) || !ReadMember(json, "next", state.next, error) ||
        !ReadMember(json, "speed", state.speed, {0.0, AnimatorController::maxSpeed}, error) ||
        !ReadMember(json, "clip", clip, error))
        return false;
    // No time at all passes at once; a sliver of a second would overflow the state's normalized time.
    if (state.length > 0.0f && state.length < AnimationClip::minLength) {
        error = "\"length\" is 0 or " + NumberRule({AnimationClip::minLength, AnimationClip::maxLength}) + ", not " +
                Shown(json["length"]);
        return false;
    }
    return true;
}

bool ReadState(const nlohmann::json& json, AnimatorController::State& state, std::string& error)
{
    if (!json.is_object()) {
        error = "a state is an object, not " + Shown(json);
        return false;
    }
    if (!ReadMember(json, "name", state.name, error))
        return false;
    if (state.name.empty()) {
        error = "a state needs a name";
        return false;
    }
    // The state keeps a pointer to the loaded clip and not its path, so the path only lives here
    // until the load.
    std::string clip;
    if (!ReadStateMembers(json, state, clip, error)) {
        // The name was read before the other members so that their errors can say which state they
        // belong to.
        error = "state \"" + state.name + "\": " + error;
        return false;
    }
    if (!clip.empty()) {
        state.clip = AnimationClip::Load(clip);
        if (!state.clip) {
            error = "state \"" + state.name + "\" names the missing clip " + clip;
            return false;
        }
    }
    return true;
}

bool ReadTransitions(const nlohmann::json& json, AnimatorController& controller, std::string& error)
{
    for (const auto& t : json) {
        std::string trigger, to;
        if (!t.is_object()) {
            error = "a transition is an object, not " + Shown(t);
            return false;
        }
        if (!ReadMember(t, "trigger", trigger, error) || !ReadMember(t, "to", to, error)) {
            error = "transition \"" + trigger + "\": " + error;
            return false;
        }
        // A trigger listed twice keeps its last target.
        controller.transitions[trigger] = to;
    }
    return true;
}

// Succeeds with a null list when the key is absent, so callers must test the pointer as well as
// the result. The pointer goes into json and is good only as long as that lives.
bool ReadList(const nlohmann::json& json, const char* key, const nlohmann::json*& list, std::string& error)
{
    const auto it = json.find(key);
    list = it == json.end() ? nullptr : &*it;
    if (list && !list->is_array()) {
        error = std::string("\"") + key + "\" is a list, not " + Shown(*list);
        return false;
    }
    return true;
}

}  // namespace

bool AnimatorController::FromJson(const nlohmann::json& json, AnimatorController& controller, std::string& error)
{
    if (!json.is_object()) {
        error = "a controller is an object";
        return false;
    }
    const nlohmann::json* states = nullptr;
    const nlohmann::json* transitions = nullptr;
    if (!ReadList(json, "states", states, error) || !ReadList(json, "transitions", transitions, error))
        return false;
    if (states)
        for (const auto& s : *states) {
            State state;
            if (!ReadState(s, state, error))
                return false;
            controller.AddState(std::move(state));
        }
    if (transitions && !ReadTransitions(*transitions, controller, error))
        return false;
    if (!ReadMember(json, "defaultState", controller.defaultState, error))
        return false;
    // With states "Idle" and "Run", a default of "Walk" gives index -1 and fails. An empty default
    // passes, which lets a controller without states load.
    if (!controller.defaultState.empty() && controller.IndexOf(controller.defaultState) < 0) {
        error = "the default state \"" + controller.defaultState + "\" is not one of its states";
        return false;
    }
    return true;
}

const AnimatorController* AnimatorController::Load(std::string_view path)
{
    return LoadParsedAsset<AnimatorController>(path, "Animator controller", FromJson);
}

}  // namespace engine
