/*
 * Shows or hides a marker's first child by comparing the marker's own step with the manager's
 * current one, once on waking and again at each CheckTutorial message until the object is
 * destroyed.
 */
#include "tutorial/TutorialProxy.h"

#include "app/Util.h"
#include "tutorial/TutorialMgr.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tutorial {

void TutorialProxy::Awake()
{
    engine::Transform* first = transform().GetChild(0);
    go = first ? first->gameObject : nullptr;
    if (go)
        go->SetActive(false);
    Refresh();
    subs.Add<&TutorialProxy::CheckTutorial>(app::SendType::CheckTutorial, this);
}

void TutorialProxy::OnDestroy() { subs.Clear(); }

// The payload is not needed: the manager stores the new step before it sends the message, so
// Refresh reads the current one.
void TutorialProxy::CheckTutorial(app::Payload) { Refresh(); }

void TutorialProxy::Refresh()
{
    app::Util::SetExpandActive(go, static_cast<int>(tutorialType) == TutorialMgr::Instance().TutorialID());
}

void TutorialProxy::LoadFields(const nlohmann::json& fields)
{
    // Templates may name the step or give its number.
    const auto it = fields.find("tutorialType");
    if (it == fields.end())
        return;
    if (it->is_number_integer()) {
        tutorialType = static_cast<TutorialType>(it->get<int>());
        return;
    }
    // A name that is not in the table leaves the step as it was.
    if (it->is_string())
        if (const std::optional<TutorialType> named = app::ValueNamed(TUTORIAL_TYPE_NAMES, it->get<std::string>()))
            tutorialType = *named;
}

}  // namespace tutorial
