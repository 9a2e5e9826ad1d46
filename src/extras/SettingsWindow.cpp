/*
 * Turns clicks into calls on SettingsMgr and SaveTransfer and shows what came of them. The
 * switches are redrawn from the stored values after each click, so the window holds no on/off
 * state of its own. An import takes two steps: OfferImport reads a text into pending and shows the
 * confirm step, and OnYesClick applies it. Opening, closing, a no and a new offer each drop the
 * save that waits.
 */
#include "extras/SettingsWindow.h"

#include "app/ProblemReport.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/io/TextExchange.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "extras/SettingsMgr.h"
#include "ui/TolvMsgTipWindow.h"

#include <any>
#include <array>
#include <utility>

namespace extras {

namespace {

// The three rows share one layout, so the row name alone picks the controls: "Music" gives
// "Root/BG/Music/btnSwitch". Without an "off" child goOff stays null and the rest of the switch is
// still bound.
SettingsWindow::Switch BindSwitch(engine::GameObject* window, const std::string& row)
{
    SettingsWindow::Switch s;
    s.button = app::Util::GetChildControl<engine::Button>(window, "Root/BG/" + row + "/btnSwitch");
    s.txtState = app::Util::GetChildControl<engine::Text>(window, "Root/BG/" + row + "/btnSwitch/Text");
    if (engine::Transform* off = window->transform.Find("Root/BG/" + row + "/btnSwitch/off"))
        s.goOff = off->gameObject;
    return s;
}

void ShowSwitch(const SettingsWindow::Switch& s, bool on)
{
    // Inverted, because the object is the cover that marks the switch as off.
    app::Util::SetExpandActive(s.goOff, !on);
    if (s.txtState)
        s.txtState->text = on ? "On" : "Off";
}

// The window is made once and never destroyed; a text that arrives later finds it by name.
void OfferToWindow(std::optional<std::string> text, const std::string& why)
{
    // Instance is null when no window has been made, and the text is then dropped.
    if (SettingsWindow* window = SettingsWindow::Instance())
        window->OfferImport(std::move(text), why);
}

}  // namespace

void SettingsWindow::InitCtrl()
{
    music = BindSwitch(gameObject, "Music");
    sound = BindSwitch(gameObject, "Sound");
    vibration = BindSwitch(gameObject, "Vibration");
    btnClose = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnClose");
    btnExport = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnExport");
    btnImportFile = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnImportFile");
    btnPaste = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnPaste");
    btnReport = app::Util::GetChildControl<engine::Button>(gameObject, "Root/BG/btnReport");
    if (engine::Transform* confirm = transform().Find("Root/Confirm"))
        goConfirm = confirm->gameObject;
    txtQuestion = app::Util::GetChildControl<engine::Text>(gameObject, "Root/Confirm/txtQuestion");
    btnYes = app::Util::GetChildControl<engine::Button>(gameObject, "Root/Confirm/btnYes");
    btnNo = app::Util::GetChildControl<engine::Button>(gameObject, "Root/Confirm/btnNo");
}

void SettingsWindow::OnPreOpen()
{
    pending.reset();
    ShowConfirm(false);
    RefreshSwitches();
}

void SettingsWindow::InitMsg()
{
    subs.Add<&SettingsWindow::OnMusicClick>(music.button, this);
    subs.Add<&SettingsWindow::OnSoundClick>(sound.button, this);
    subs.Add<&SettingsWindow::OnVibrationClick>(vibration.button, this);
    subs.Add<&SettingsWindow::OnCloseClick>(btnClose, this);
    subs.Add<&SettingsWindow::OnExportClick>(btnExport, this);
    subs.Add<&SettingsWindow::OnImportFileClick>(btnImportFile, this);
    subs.Add<&SettingsWindow::OnPasteClick>(btnPaste, this);
    subs.Add<&SettingsWindow::OnReportClick>(btnReport, this);
    subs.Add<&SettingsWindow::OnYesClick>(btnYes, this);
    subs.Add<&SettingsWindow::OnNoClick>(btnNo, this);
}

// A save that waited is forgotten with the window: the player said neither yes nor no to it.
void SettingsWindow::OnPreClose()
{
    pending.reset();
    ShowConfirm(false);
}

void SettingsWindow::OnCloseClick() { CloseWindow(); }

void SettingsWindow::RefreshSwitches()
{
    const SettingsMgr& settings = SettingsMgr::Instance();
    ShowSwitch(music, settings.OpenMusic());
    ShowSwitch(sound, settings.OpenSound());
    ShowSwitch(vibration, settings.OpenVirate());
}

void SettingsWindow::OnMusicClick()
{
    // Flips the stored value, not the label, so a click acts on what is saved even if the display
    // is behind.
    SettingsMgr::Instance().SetOpenMusic(!SettingsMgr::Instance().OpenMusic());
    RefreshSwitches();
}

void SettingsWindow::OnSoundClick()
{
    SettingsMgr::Instance().SetOpenSound(!SettingsMgr::Instance().OpenSound());
    RefreshSwitches();
}

void SettingsWindow::OnVibrationClick()
{
    SettingsMgr::Instance().SetOpenVirate(!SettingsMgr::Instance().OpenVirate());
    RefreshSwitches();
}

void SettingsWindow::OnExportClick() { ShowMessage(app::SaveTransfer::Export()); }

// The callback is a free function that looks the window up when the text arrives, so no pointer to
// this window is held while the player chooses a file.
void SettingsWindow::OnImportFileClick() { app::SaveTransfer::FromFile(OfferToWindow); }

void SettingsWindow::OnPasteClick() { app::SaveTransfer::FromClipboard(OfferToWindow); }

// Three outcomes: no text shows why, a text that Read rejects shows its refusal, and a readable
// save waits in pending. Progress is not touched here.
void SettingsWindow::OfferImport(std::optional<std::string> text, const std::string& why)
{
    // Done before the new text is examined, so a refused offer also takes away the earlier one and
    // a later yes cannot apply a save the player is no longer looking at.
    pending.reset();
    ShowConfirm(false);
    if (!text) {
        ShowMessage(why);
        return;
    }
    std::string refusal;
    auto candidate = app::SaveTransfer::Read(*text, refusal);
    if (!candidate) {
        ShowMessage(refusal);
        return;
    }
    if (!hasOpen)
        ui::WindowMgr::Instance().OpenWindow<SettingsWindow>();   // its OnPreOpen clears what waited
    if (txtQuestion)
        txtQuestion->text = std::string(CONFIRM_QUESTION) + "\n\n" + candidate->summary;
    // Stored only once the window is open: OnPreOpen resets pending, so setting it before
    // OpenWindow would lose the save whenever the window had been closed.
    pending = std::move(candidate);
    ShowConfirm(true);
}

void SettingsWindow::OnYesClick()
{
    // Covers a yes with nothing waiting, such as a second click after the first has taken the
    // save.
    if (!pending)
        return;
    // Moving out of the value leaves the optional engaged, so the reset below is what makes
    // ImportWaiting false. Both come before Apply, which therefore runs with the confirm step
    // already closed.
    app::SaveTransfer::Candidate candidate = std::move(*pending);
    pending.reset();
    ShowConfirm(false);
    ShowMessage(app::SaveTransfer::Apply(std::move(candidate)));
}

void SettingsWindow::OnNoClick()
{
    pending.reset();
    ShowConfirm(false);
}

void SettingsWindow::OnReportClick()
{
    app::ProblemReportHooks& report = app::ProblemReport();
    // CanReport is asked first so that the message about a downloaded recording appears only after
    // Report was called.
    if (!report.CanReport()) {
        ShowMessage(NO_REPORTS);
        return;
    }
    report.Report();
    ShowMessage(REPORT_DOWNLOADED);
}

void SettingsWindow::ShowConfirm(bool shown) { app::Util::SetExpandActive(goConfirm, shown); }

void SettingsWindow::ShowMessage(const std::string& text)
{
    // The text goes in as a value: a brace in it (a parser's reason quoting JSON) stays as it is.
    const std::array<std::any, 1> values{text};
    ui::TolvMsgTipWindow::ShowTip("<size=24>{0}</size>", values, MESSAGE_SECONDS);
}

}  // namespace extras
