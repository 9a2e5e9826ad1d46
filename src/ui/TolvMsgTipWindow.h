#pragma once

#include "app/BroadcastCallBack.h"
#include "engine/motion/Routine.h"
#include "ui/BaseWindowWrapper.h"

#include <string_view>

namespace engine {
class Animator;
class Button;
class Text;
}

namespace ui {

// The short message box ("No Ad Ready!"): it stays 1.5 s (or as long as its caller asks), or until its button
// is pressed, plays its "Close" animation for 0.5 s, then closes the normal way.
class TolvMsgTipWindow : public BaseWindowWrapper<TolvMsgTipWindow> {
public:
    static constexpr float TIP_SECONDS = 1.5f;

    engine::Text* txtTitle = nullptr;
    engine::Animator* m_anim = nullptr;
    engine::Button* btnClose = nullptr;
    float curTime = 0.0f;
    float closeTime = TIP_SECONDS;
    engine::RoutineHandle coDelay;

    // Shows the text (through the language table, formatted with `objs`) and opens the tip for `seconds`; an
    // open tip only changes its text and its time.
    static void ShowTip(std::string_view titleStr, app::Payload objs, float seconds = TIP_SECONDS);
    static void ShowNoAdTip();

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void Update() override;
    void OnCloseClick();

private:
    engine::Routine CloseRoutine();
};

}  // namespace ui
