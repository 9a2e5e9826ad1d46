#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace app {

// The headless driver's --state file is one JSON object; each subsystem adds its members through a
// contributor registered when its components are registered.
class StateReport {
public:
    using Contributor = std::function<void(nlohmann::json&)>;
    static void AddContributor(std::string name, Contributor contributor);   // a second add of a name replaces
    static nlohmann::json Build();
};

}  // namespace app
