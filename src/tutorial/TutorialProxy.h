#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Subscriptions.h"
#include "engine/core/Component.h"
#include "tutorial/TutorialType.h"

namespace tutorial {

// A scene marker for one tutorial step: its first child (the hint) shows exactly while that step is current.
class TutorialProxy : public engine::Component {
public:
    TutorialType tutorialType = TutorialType::CameraFollw;
    engine::GameObject* go = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh();
    void LoadFields(const nlohmann::json& fields) override;

private:
    void CheckTutorial(app::Payload objs);

    app::Subscriptions subs;
};

}  // namespace tutorial
