#include "app/StateReport.h"

#include <vector>

namespace app {

namespace {
std::vector<std::pair<std::string, StateReport::Contributor>>& Contributors()
{
    static std::vector<std::pair<std::string, StateReport::Contributor>> list;
    return list;
}
}  // namespace

void StateReport::AddContributor(std::string name, Contributor contributor)
{
    for (auto& [existing, c] : Contributors())
        if (existing == name) {
            c = std::move(contributor);
            return;
        }
    Contributors().emplace_back(std::move(name), std::move(contributor));
}

nlohmann::json StateReport::Build()
{
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [name, contribute] : Contributors())
        contribute(state);
    return state;
}

}  // namespace app
