/*
 * Adds the open windows' names, label texts and buttons and the current tutorial step to a JSON
 * state, extending `texts` and `buttons` objects that are already there.
 */
#include "windows/WindowState.h"

#include "app/StateReport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialMgr.h"
#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

#include <nlohmann/json.hpp>

#include <string>

namespace windows {

void AddWindowState(nlohmann::json& state)
{
    const auto& manager = ui::WindowMgr::Instance();
    nlohmann::json open = nlohmann::json::array();
    // A missing key is created as null and then made an object. The reference stays valid while
    // more keys are added, since nlohmann's default object is a std::map.
    nlohmann::json& texts = state["texts"];
    if (!texts.is_object())
        texts = nlohmann::json::object();
    nlohmann::json& buttons = state["buttons"];
    if (!buttons.is_object())
        buttons = nlohmann::json::object();
    for (const std::string& name : manager.OpenList()) {
        open.push_back(name);
        const auto window = manager.AllWindows().find(name);
        if (window == manager.AllWindows().end() || !window->second)
            continue;
        const engine::GameObject* go = window->second->gameObject;
        app::StateReport::AddLabelTexts(go->transform, texts);
        app::StateReport::AddButtons(go->transform, buttons);
    }
    state["windows"] = std::move(open);
    state["tutorial"] = tutorial::TutorialMgr::Instance().TutorialID();
}

}  // namespace windows
