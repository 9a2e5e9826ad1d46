#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace app {

// The headless driver's --state file is one JSON object; each subsystem adds its members through a
// contributor registered when its components are registered.
class StateReport {
public:
    using Contributor = std::function<void(nlohmann::json&)>;
    static void AddContributor(std::string name, Contributor contributor);   // a second add of a name replaces
    static nlohmann::json Build();
    // The members of the named contributors only, in registration order: a reader that looks often (a bot)
    // pays for no more than it reads.
    static nlohmann::json Build(const std::vector<std::string>& contributors);
    // Every active, enabled text label at and below `root`, keyed by node path from `root`'s name; a segment
    // is "#N" where a sibling shares the name, so each path finds its own label.
    static void AddLabelTexts(const engine::Transform& root, nlohmann::json& texts);
    // Every button on an active node at and below `root`, by the same paths, each with whether a press would
    // click it now (false while it is disabled or greyed out): what a player sees to press in a window.
    static void AddButtons(const engine::Transform& root, nlohmann::json& buttons);
    // The node's path from its root object, with the segments AddLabelTexts uses.
    static std::string NodePath(const engine::Transform& node);
};

}  // namespace app
