/*
 * Builds a JSON snapshot of the program by running registered contributors over one object, and
 * offers them helpers that walk a scene tree and key labels and buttons by node path. The
 * contributor list is shared by the whole process and runs in registration order, so a later
 * contributor that writes the same member overwrites the earlier one. The tree helpers add to the
 * JSON they are given and leave its other members in place.
 */
#include "app/StateReport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {

// A path segment that finds this node and no other: its name, or "#N" when a sibling shares the name.
std::string Segment(const engine::Transform& node)
{
    // Inactive siblings count too, so hiding one does not change the paths of the others.
    if (const engine::Transform* parent = node.Parent())
        for (const engine::Transform* sibling : parent->Children())
            if (sibling != &node && sibling->gameObject->name == node.gameObject->name)
                return "#" + std::to_string(node.GetSiblingIndex());
    return node.gameObject->name;
}

// Visits every active node at and below `node` with its path, parents before children.
template <class Visit>
void WalkActive(const engine::Transform& node, const std::string& path, const Visit& visit)
{
    // Stopping here skips the whole subtree, since nothing below an inactive node is active in the
    // hierarchy.
    if (!node.gameObject->ActiveInHierarchy())
        return;
    visit(*node.gameObject, path);
    for (const engine::Transform* child : node.Children())
        WalkActive(*child, path + "/" + Segment(*child), visit);
}

std::vector<std::pair<std::string, StateReport::Contributor>>& Contributors()
{
    static std::vector<std::pair<std::string, StateReport::Contributor>> list;
    return list;
}
}  // namespace

void StateReport::AddContributor(std::string name, Contributor contributor)
{
    // Replacing in place keeps the contributor's position in the run order.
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

nlohmann::json StateReport::Build(const std::vector<std::string>& contributors)
{
    nlohmann::json state = nlohmann::json::object();
    // Looping over the registrations means a name requested twice still runs once, and an unknown
    // name is ignored.
    for (const auto& [name, contribute] : Contributors())
        if (std::find(contributors.begin(), contributors.end(), name) != contributors.end())
            contribute(state);
    return state;
}

void StateReport::AddLabelTexts(const engine::Transform& root, nlohmann::json& texts)
{
    WalkActive(root, root.gameObject->name, [&](const engine::GameObject& go, const std::string& path) {
        if (const auto* label = go.GetComponent<engine::Text>(); label && label->Enabled())
            texts[path] = label->text;
    });
}

void StateReport::AddButtons(const engine::Transform& root, nlohmann::json& buttons)
{
    WalkActive(root, root.gameObject->name, [&](const engine::GameObject& go, const std::string& path) {
        if (const auto* button = go.GetComponent<engine::Button>())
            buttons[path] = button->IsInteractable();
    });
}

std::string StateReport::NodePath(const engine::Transform& node)
{
    // Built from the node upwards, each parent put in front. These paths match those of
    // AddLabelTexts when its root has no parent; under a nested root that walk starts at the
    // root's plain name instead.
    std::string path = node.Parent() ? Segment(node) : node.gameObject->name;
    for (const engine::Transform* n = node.Parent(); n; n = n->Parent())
        path = (n->Parent() ? Segment(*n) : n->gameObject->name) + "/" + path;
    return path;
}

}  // namespace app
