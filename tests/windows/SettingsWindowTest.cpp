// The settings window behind the main window's gear: a masked modal window of the framework, its switches
// stored and applied at once (and saved soon after), the import's confirm step, and the problem report.
#include "WindowsTest.h"

#include "app/ProblemReport.h"

#include "app/LocalSave.h"
#include "app/SaveScheduler.h"
#include "app/SoundCues.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/TextExchange.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "extras/SettingsMgr.h"
#include "extras/SettingsWindow.h"
#include "ui/TolvMsgTipWindow.h"
#include "ui/WindowMgr.h"
#include "windows/MainWindow.h"

#include <gtest/gtest.h>

namespace {

using extras::SettingsWindow;
using ui::WindowMgr;

// Two values in all, and a Gold that differs from the fixture's 7, so a test can tell whether the
// import took place.
constexpr const char* A_SAVE = R"({"int": {"TutorialID": 3}, "string": {"Gold": "25000"}})";

class SettingsWindowTest : public windows_test::WindowsTest {
protected:
    SettingsWindowTest()
    {
        StartGame();
        extras::SettingsMgr::Instance().Init();
        WindowMgr::Instance().OpenWindow<windows::MainWindow>();
        // A known amount that stays 7 until an import is confirmed.
        app::LocalSave::SetString("Gold", "7");
    }
    // The exchange is global, so a hook set by one test would outlive it; the file-picker test's
    // hook captures a local variable by reference.
    ~SettingsWindowTest() override { engine::PlatformExchange() = {}; }

    static SettingsWindow& Window()
    {
        SettingsWindow* window = SettingsWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Through the gear, as the player opens it; the open animation has ended after.
    SettingsWindow& OpenByGear()
    {
        windows::MainWindow* main = windows::MainWindow::Instance();
        EXPECT_TRUE(main && main->btnSettings);
        Tap(*main->btnSettings);
        Frame(20);
        return Window();
    }
    // Looks at the parents too, unlike ActiveSelf, and counts a null object as not shown.
    static bool Shown(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // Whether what the switch of `key` names can be heard or felt.
    bool Audible(const std::string& key)
    {
        engine::Audio& audio = engine::Audio::Instance();
        // Music is a lasting state and can simply be asked for. Sound and vibration are events, so
        // the code below triggers one and sees whether its counter rises; a key other than the two
        // tested here is taken as vibration.
        if (key == "OpenMusic")
            return audio.MusicPlaying();
        if (key == "OpenSound") {
            const int before = audio.PlayedCount("buy");
            audio.Play("buy");
            return audio.PlayedCount("buy") > before;
        }
        Frame(15);   // past the gap of the last buy's cue
        const int before = audio.Vibrations();
        app::PlayCue(app::Cue::Buy);
        return audio.Vibrations() > before;
    }
    // Empty when the tip window does not exist or is closed, so a comparison with a real message
    // fails in both cases.
    static std::string Tip()
    {
        const ui::TolvMsgTipWindow* tip = ui::TolvMsgTipWindow::Instance();
        return tip && tip->hasOpen ? tip->txtTitle->text : "";
    }
};

TEST_F(SettingsWindowTest, TheGearOpensAMaskedModalWindowThatItsCloseButtonAndTheEmptyAreaClose)
{
    SettingsWindow& window = OpenByGear();
    EXPECT_TRUE(window.hasOpen);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SettingsWindow"));
    EXPECT_EQ(window.transform().Parent()->gameObject->name, "ModalPanel");
    const int index = window.transform().GetSiblingIndex();
    // An assertion that stops the test, because index 0 would make the next line read child -1.
    ASSERT_GT(index, 0);
    // The sibling just before the window is drawn right behind it, which is where the mask has to
    // be. The pointer is kept to check after closing that the mask went too.
    const engine::Transform* behind = window.transform().Parent()->Children()[index - 1];
    EXPECT_EQ(behind->gameObject->name, "Mask");
    EXPECT_TRUE(behind->gameObject->ActiveSelf()) << "the game behind is dimmed";
    ASSERT_NE(window.emptyClose, nullptr);
    EXPECT_EQ(window.emptyClose->transform.GetSiblingIndex(), 0) << "the empty-area button lies behind the content";
    EXPECT_TRUE(window.music.button && window.sound.button && window.vibration.button && window.btnClose &&
                window.btnExport && window.btnImportFile && window.btnPaste && window.btnReport && window.btnYes &&
                window.btnNo && window.txtQuestion);
    EXPECT_FALSE(Shown(window.goConfirm));

    Tap(*window.btnClose);
    // Lets the closing animation end before the object is expected to be inactive.
    Frame(20);
    EXPECT_FALSE(window.hasOpen);
    EXPECT_FALSE(window.gameObject->ActiveSelf());
    EXPECT_FALSE(behind->gameObject->ActiveSelf()) << "the mask goes with it";

    OpenByGear();
    Tap(engine::Vec2{375.0f, 1250.0f});   // below the window's panel
    Frame(20);
    EXPECT_FALSE(window.hasOpen);
}

// `row` is a pointer to member, so the table can name a switch before any window exists; the test
// applies it to the open window with `window.*c.row`.
struct SwitchCase {
    const char* name;
    SettingsWindow::Switch SettingsWindow::*row;
    const char* key;
};
// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SettingsSwitch : public SettingsWindowTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingsSwitch, ATapTurnsItOffAtOnceAndTheNextTurnsItBackOn)
{
    const SwitchCase& c = GetParam();
    SettingsWindow& window = OpenByGear();
    // A reference, so the checks after each tap read the window's current widgets.
    const SettingsWindow::Switch& s = window.*c.row;
    EXPECT_EQ(s.txtState->text, "On");
    EXPECT_FALSE(Shown(s.goOff));
    EXPECT_TRUE(Audible(c.key));

    Tap(*s.button);
    EXPECT_EQ(s.txtState->text, "Off");
    EXPECT_TRUE(Shown(s.goOff));
    // The default of -1 tells a value that was never stored from a stored 0, which means off.
    EXPECT_EQ(app::LocalSave::GetInt(c.key, -1), 0);
    EXPECT_FALSE(Audible(c.key));
    // Each of the other two must still work, so a switch that silenced more than its own output
    // would fail here.
    for (const char* other : {"OpenMusic", "OpenSound", "OpenVirate"}) {
        if (std::string(other) != c.key) {
            EXPECT_TRUE(Audible(other)) << other << " is not this switch's";
        }
    }

    Tap(*s.button);
    EXPECT_EQ(s.txtState->text, "On");
    EXPECT_EQ(app::LocalSave::GetInt(c.key, -1), 1);
    EXPECT_TRUE(Audible(c.key));
}

// The key "OpenVirate" must keep this spelling, since the test reads the stored value under it.
INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitch,
                         ::testing::Values(SwitchCase{"Music", &SettingsWindow::music, "OpenMusic"},
                                           SwitchCase{"Sound", &SettingsWindow::sound, "OpenSound"},
                                           SwitchCase{"Vibration", &SettingsWindow::vibration, "OpenVirate"}));

TEST_F(SettingsWindowTest, ASwitchAsksTheGamesSchedulerForASaveSoon)
{
    int steps = 0;
    app::SaveScheduler saves([&] { ++steps; }, app::SaveScheduler::Writing::OnTheFrame);
    saves.Listen();
    saves.Begin();
    // The world is given the address of a local scheduler, so it has to be removed again before
    // the test returns.
    world->AddSystem(&saves);
    SettingsWindow& window = OpenByGear();
    // Long enough for a save asked for by the opening to be written, so the count of 0 means that
    // none was asked for.
    Frame(90);
    EXPECT_EQ(saves.Written().soon, 0) << "opening the window changes nothing";
    Tap(*window.music.button);
    // The save comes some time after the tap, not with it, so frames have to pass before it is
    // counted.
    Frame(90);
    EXPECT_EQ(saves.Written().soon, 1);
    world->RemoveSystem(&saves);
}

TEST_F(SettingsWindowTest, ASaveWaitsForTheYesAndANoLeavesEverythingAsItWas)
{
    SettingsWindow& window = OpenByGear();
    // Hands the text over directly, as a file or the clipboard would; the second argument, the
    // reason for a failure, is empty.
    window.OfferImport(std::string(A_SAVE), {});
    EXPECT_TRUE(Shown(window.goConfirm));
    // The question sums up the save: Gold 25000 is written as 25K, and Gold and TutorialID make 2
    // values.
    EXPECT_EQ(window.txtQuestion->text, std::string(SettingsWindow::CONFIRM_QUESTION) + "\n\nGold 25K, 2 values");
    EXPECT_EQ(app::LocalSave::GetString("Gold", ""), "7") << "nothing changes before the yes";

    Tap(*window.btnNo);
    EXPECT_FALSE(Shown(window.goConfirm));
    EXPECT_FALSE(window.ImportWaiting());
    EXPECT_EQ(app::LocalSave::GetString("Gold", ""), "7");
    // Still false after a no; the yes below turns it true.
    EXPECT_FALSE(engine::PlayerPrefs::Retired());

    // A refused save is forgotten, so the same text has to be offered again before the yes.
    window.OfferImport(std::string(A_SAVE), {});
    Tap(*window.btnYes);
    EXPECT_FALSE(Shown(window.goConfirm));
    EXPECT_EQ(app::LocalSave::GetString("Gold", ""), "25000");
    EXPECT_EQ(app::LocalSave::GetInt("TutorialID", 0), 3);
    EXPECT_TRUE(engine::PlayerPrefs::Retired());
    // rfind with position 0 tests only the start of the tip: it gives 0 if the text begins there
    // and npos otherwise, so the rest of the message may change.
    EXPECT_EQ(Tip().rfind("<size=24>Imported.", 0), 0u) << Tip();
}

// Covers two refusals: text that parses but holds none of the game's values, and no text at all,
// where the reason passed in becomes the tip.
TEST_F(SettingsWindowTest, ATextThatIsNoSaveSaysWhyAndAsksNothing)
{
    SettingsWindow& window = OpenByGear();
    window.OfferImport(std::string(R"({"recipe": "mayonnaise", "eggs": 2})"), {});
    EXPECT_FALSE(Shown(window.goConfirm));
    EXPECT_FALSE(window.ImportWaiting());
    EXPECT_EQ(Tip(), "<size=24>This is no Yolkworks save: it holds none of the game's values</size>");
    window.OfferImport(std::nullopt, "The clipboard holds no text: copy the save first");
    EXPECT_EQ(Tip(), "<size=24>The clipboard holds no text: copy the save first</size>");
    EXPECT_EQ(app::LocalSave::GetString("Gold", ""), "7");
}

TEST_F(SettingsWindowTest, ClosingTheWindowForgetsTheSaveThatWaited)
{
    SettingsWindow& window = OpenByGear();
    window.OfferImport(std::string(A_SAVE), {});
    window.CloseWindow();
    Frame(20);
    EXPECT_FALSE(window.ImportWaiting());
    // Opens the window again, since a confirm step left over from the last time would only be
    // visible now.
    OpenByGear();
    EXPECT_FALSE(Shown(window.goConfirm));
    EXPECT_EQ(app::LocalSave::GetString("Gold", ""), "7");
}

// A browser's file picker answers later: the player may have closed the window meanwhile.
TEST_F(SettingsWindowTest, ASaveThatArrivesWhileTheWindowIsClosedOpensItAtTheConfirmStep)
{
    engine::TextArrived later;
    // Stands in for the platform's picker by keeping the callback, so the test decides when the
    // file arrives.
    engine::PlatformExchange().pickFile = [&](engine::TextArrived done) { later = std::move(done); };
    SettingsWindow& window = OpenByGear();
    Tap(*window.btnImportFile);
    // Stops the test if the button never reached the picker, because `later` is called below.
    ASSERT_TRUE(later);
    window.CloseWindow();
    Frame(20);
    // The answer comes once the window has closed, and has to open it again by itself.
    later(std::string(A_SAVE), {});
    EXPECT_TRUE(window.hasOpen);
    EXPECT_TRUE(Shown(window.goConfirm));
    EXPECT_TRUE(window.ImportWaiting());
}

// A platform whose recorder can hand the session over, counting how often it is asked.
class CountingReport : public app::ProblemReportHooks {
public:
    bool CanReport() const override { return true; }
    void Report() override { ++reports; }
    int reports = 0;
};

// The first tap finds no recorder installed and must say so; the second finds one.
TEST_F(SettingsWindowTest, AProblemReportGoesToTheRecorderOrSaysThereIsNone)
{
    SettingsWindow& window = OpenByGear();
    Tap(*window.btnReport);
    EXPECT_EQ(Tip(), std::string("<size=24>") + SettingsWindow::NO_REPORTS + "</size>");
    CountingReport report;
    app::ProblemReportSlot::Install(&report);
    Tap(*window.btnReport);
    // The slot was given the address of a local object, so it is taken out before that object is
    // destroyed.
    app::ProblemReportSlot::Uninstall(&report);
    // Only the second tap counts, since the first came before the recorder was installed.
    EXPECT_EQ(report.reports, 1);
    EXPECT_EQ(Tip(), std::string("<size=24>") + SettingsWindow::REPORT_DOWNLOADED + "</size>");
}

}  // namespace
