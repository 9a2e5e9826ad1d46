#pragma once

#include "app/SaveTransfer.h"
#include "ui/BaseWindowWrapper.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace extras {

// The settings behind the main window's gear: switches for music, sound effects and vibration (stored and
// applied at once through SettingsMgr), the save's export and import (SaveTransfer) with a confirm step before
// an import replaces the progress, and "Report a problem", which hands over the session's recording where the
// build has one. What becomes of each is said in the message tip.
class SettingsWindow : public ui::BaseWindowWrapper<SettingsWindow> {
public:
    static constexpr float MESSAGE_SECONDS = 4.0f;
    static constexpr const char* NO_REPORTS = "Problem reports are not available in this build";
    static constexpr const char* REPORT_DOWNLOADED = "The recording of this session is downloaded:\nattach it to your report";
    static constexpr const char* CONFIRM_QUESTION = "Replace this game's progress with this save?";

    // One switch: green with "On", or under its grey cover with "Off".
    struct Switch {
        engine::Button* button = nullptr;
        engine::GameObject* goOff = nullptr;
        engine::Text* txtState = nullptr;
    };
    Switch music;
    Switch sound;
    Switch vibration;
    engine::Button* btnClose = nullptr;
    engine::Button* btnExport = nullptr;
    engine::Button* btnImportFile = nullptr;
    engine::Button* btnPaste = nullptr;
    engine::Button* btnReport = nullptr;
    engine::GameObject* goConfirm = nullptr;
    engine::Text* txtQuestion = nullptr;
    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void OnPreClose() override;

    // A text has come for import (now, or later from a browser's file picker or clipboard): a save waits for
    // the player's yes in the confirm step, opening the window if it was closed meanwhile; anything else is
    // refused with the reason.
    void OfferImport(std::optional<std::string> text, const std::string& why);
    bool ImportWaiting() const { return pending.has_value(); }
    static void ShowMessage(const std::string& text);

private:
    void OnCloseClick();
    void OnMusicClick();
    void OnSoundClick();
    void OnVibrationClick();
    void OnExportClick();
    void OnImportFileClick();
    void OnPasteClick();
    void OnReportClick();
    void OnYesClick();
    void OnNoClick();
    void RefreshSwitches();
    void ShowConfirm(bool shown);

    std::optional<app::SaveTransfer::Candidate> pending;
};

}  // namespace extras
