/*
 * Keeps the named states and trigger transitions an animator moves through, and reads them from
 * JSON. FromJson passes each state through AddState, which settles its length, loop flag and the
 * default state, and then checks that the default exists. Lookups go by name and yield an index or
 * a pointer into the state list.
 */
#include "engine/scene/AnimatorController.h"

#include "engine/io/ParsedAsset.h"
#include "engine/scene/AnimationClip.h"

#include <nlohmann/json.hpp>


namespace engine {

void AnimatorController::AddState(State state)
{
    if (state.clip) {
        // The clip decides, so a length or loop flag given beside a clip is overwritten.
        state.length = state.clip->length;
        state.loop = state.clip->loop;
    }
    // Only a fallback: a default named in the JSON replaces it afterwards.
    if (states.empty() && defaultState.empty())
        defaultState = state.name;
    states.push_back(std::move(state));
}

const AnimatorController::State* AnimatorController::Find(std::string_view name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &states[static_cast<size_t>(index)];
}

// With duplicate names the first state added is the one found.
int AnimatorController::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Fills the controller as it reads, so after a false result it may already hold some states.
bool AnimatorController::FromJson(const nlohmann::json& json, AnimatorController& controller, std::string& error)
{
    if (!json.is_object()) {
        error = "a controller is an object";
        return false;
    }
    if (const auto it = json.find("states"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"states\" is a list";
            return false;
        }
        for (const auto& s : *it) {
            // A state that gives neither length nor loop is a one-shot of one second.
            State state{s.value("name", ""), nullptr, s.value("length", 1.0f), s.value("loop", false),
                        s.value("next", ""), s.value("speed", 1.0f)};
            if (state.name.empty()) {
                error = "a state needs a name";
                return false;
            }
            if (const std::string clip = s.value("clip", ""); !clip.empty()) {
                state.clip = AnimationClip::Load(clip);
                if (!state.clip) {
                    error = "state \"" + state.name + "\" names the missing clip " + clip;
                    return false;
                }
            }
            controller.AddState(std::move(state));
        }
    }
    // For a repeated trigger the last entry counts. Targets are not checked against the states.
    if (const auto it = json.find("transitions"); it != json.end() && it->is_array())
        for (const auto& t : *it)
            controller.transitions[t.value("trigger", "")] = t.value("to", "");
    if (json.contains("defaultState"))
        controller.defaultState = json.value("defaultState", "");
    // Checked after the states are read, so the order of keys in the JSON does not matter. A
    // controller with no states and no default passes.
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
