#include "windows/WindowState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialMgr.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

#include <nlohmann/json.hpp>

#include <string>

namespace windows {

namespace {

// The node's path segment: its name, or "#N" (its index) when a sibling has the same name, so the path
// finds this node and no other.
std::string Segment(const engine::Transform& node)
{
    const engine::Transform* parent = node.Parent();
    if (parent)
        for (const engine::Transform* sibling : parent->Children())
            if (sibling != &node && sibling->gameObject->name == node.gameObject->name)
                return "#" + std::to_string(node.GetSiblingIndex());
    return node.gameObject->name;
}

void AddTexts(const engine::Transform& node, const std::string& path, nlohmann::json& texts)
{
    if (!node.gameObject->ActiveInHierarchy())
        return;
    if (const auto* label = node.gameObject->GetComponent<engine::Text>(); label && label->Enabled())
        texts[path] = label->text;
    for (const engine::Transform* child : node.Children())
        AddTexts(*child, path + "/" + Segment(*child), texts);
}

}  // namespace

void AddWindowState(nlohmann::json& state)
{
    const auto& manager = ui::WindowMgr::Instance();
    nlohmann::json open = nlohmann::json::array();
    nlohmann::json& texts = state["texts"];
    if (!texts.is_object())
        texts = nlohmann::json::object();
    for (const std::string& name : manager.OpenList()) {
        open.push_back(name);
        const auto window = manager.AllWindows().find(name);
        if (window == manager.AllWindows().end() || !window->second)
            continue;
        const engine::GameObject* go = window->second->gameObject;
        AddTexts(go->transform, go->name, texts);
    }
    state["windows"] = std::move(open);
    state["tutorial"] = tutorial::TutorialMgr::Instance().TutorialID();
}

}  // namespace windows
