// Export hands out the store's own text; import reads a text by the store's rules and replaces the save only
// when it is one of this game's; where each goes depends on what the platform offers.
#include "app/SaveTransfer.h"
#include "app/Send.h"
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/TextExchange.h"
#include "refdata/RefDataMgr.h"
#include "support/GameTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace {

using app::SaveTransfer;
using engine::PlayerPrefs;

// Reads in binary mode so that no line ending is translated and the result can be compared byte
// for byte with PlayerPrefs::ToJsonText(). A file that cannot be opened gives an empty string, not
// a failure.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks only at the folder itself, not below it. The order of directory entries is unspecified, so
// callers compare the count and each file on its own, never a position.
std::vector<std::filesystem::path> Exports(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(SaveTransfer::EXPORT_PREFIX))
            found.push_back(entry.path());
    return found;
}

// Stands in for the factories: the game's save step writes the coin, which lives in the store only after it.
struct CoinWriter {
    // Until this handler runs, the store has no coin, so an exported text that holds it proves
    // that the save step was sent before the text was taken.
    void OnSaveGame(app::Payload) { PlayerPrefs::SetString("Factory_FACTORY_COIN_KEY1", "321"); }
};

// Fixture whose state is mostly process-wide: the store, its hooks, the platform functions and the
// message bus. A test sets just the platform functions it needs, and the destructor puts back
// empty ones, so the next test again starts with nothing on offer.
class SaveTransferTest : public testing_support::GameTest {
protected:
    SaveTransferTest()
    {
        refdata::RefDataMgr::Instance().InitBasic();
        Play();
        app::Send::RegisterMsg(app::SendType::SaveGame, app::BroadcastCallBack::Bind<&CoinWriter::OnSaveGame>(&coin));
    }
    ~SaveTransferTest() override
    {
        // The callback is bound again from the same method and object to name the one registered
        // in the constructor. It has to go here: coin is destroyed after this body, and a handler
        // left behind would point at a dead object.
        app::Send::UnregisterMsg(app::SendType::SaveGame, app::BroadcastCallBack::Bind<&CoinWriter::OnSaveGame>(&coin));
        engine::PlatformExchange() = {};
        PlayerPrefs::SetSaveHooks({});
        // The store leaves the temporary folder before the member save is destroyed, since members
        // go after the destructor's body.
        PlayerPrefs::OpenInMemory();
    }
    // What a game played for a while holds.
    static void Play()
    {
        PlayerPrefs::SetString("Gold", "1500");
        PlayerPrefs::SetInt("CurLanguage", 10);
    }
    // Play comes after Open so that its values land in the store that now belongs to the folder;
    // those set by the constructor went into the store open before.
    void OpenFolder()
    {
        PlayerPrefs::Open(save.Path());
        Play();
    }

    CoinWriter coin;
    testing_support::TempFolder save{"transfer"};
};

struct ReadCase {
    const char* name;
    const char* text;
    bool isSave;
    const char* told;   // a part of the summary, or of the reason
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SaveTransferRead : public SaveTransferTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SaveTransferRead, AcceptsOnlyThisGamesSavesAndSaysWhy)
{
    const ReadCase& c = GetParam();
    std::string why;
    const auto candidate = SaveTransfer::Read(c.text, why);
    // Stops here on a mismatch, because the next lines would then search the wrong text: the
    // summary exists only for an accepted save, the reason only for a refused one.
    ASSERT_EQ(candidate.has_value(), c.isSave) << why;
    const std::string& told = candidate ? candidate->summary : why;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
}

// Both counts come from single entries: ASave has two ints and one string, so 3 values. In
// AWrongValue, 2.5 is no int and 7 is no string, which leaves one value and two unreadable
// entries. TheKindsButNoGameKey has the right shape and readable values, yet is refused because no
// key is the game's.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveTransferRead,
    ::testing::Values(
        ReadCase{"ASave", R"({"int": {"TutorialID": 3, "Factory_1_HenRoost_2": 1}, "string": {"Gold": "25000"}})", true,
                 "Gold 25K, 3 values"},
        ReadCase{"AFreshGamesSave", R"({"int": {"CurLanguage": 10}})", true, "Gold 0, 1 value"},
        // A value of the wrong kind costs only itself, as when the game loads its own file.
        ReadCase{"AWrongValue", R"({"int": {"TutorialID": 2.5, "Factory_1_CollectArm_2": 1}, "string": {"Gold": 7}})",
                 true, "1 value; 2 unreadable entries are left out"},
        ReadCase{"CutShort", R"({"int": {"TutorialID": 3, "Factory_1_Hen)", false, "cut short or is not JSON"},
        ReadCase{"Empty", "", false, "cut short or is not JSON"},
        ReadCase{"PlainWords", "my save: gold 25000", false, "cut short or is not JSON"},
        ReadCase{"AnArray", R"([{"int": {"TutorialID": 3}}])", false, "the top level is not an object"},
        ReadCase{"AnotherProgramsJson", R"({"name": "shopping", "items": ["eggs"], "version": 2})", false,
                 "none of the game's values"},
        ReadCase{"TheKindsButNoGameKey", R"({"int": {"volume": 3}, "string": {"player": "ann"}})", false,
                 "none of the game's values"},
        ReadCase{"NoValuesAtAll", R"({"int": {}, "float": {}, "string": {}})", false, "none of the game's values"}));

TEST_F(SaveTransferTest, ATextLongerThanAnySaveIsNotReadAtAll)
{
    // One character past the limit. Spaces alone are not JSON either, so getting "too long" as the
    // reason shows that the length is judged before any parsing.
    const std::string text(engine::FileOps::maxReadBytes + 1, ' ');
    std::string why;
    EXPECT_FALSE(SaveTransfer::Read(text, why));
    EXPECT_NE(why.find("too long"), std::string::npos) << why;
}

TEST_F(SaveTransferTest, TheBrowserDownloadsAndCopiesTheStoreAfterTheSaveStep)
{
    std::string downloadedName, downloaded, copied;
    engine::PlatformExchange().download = [&](const std::string& name, const std::string& text) {
        downloadedName = name;
        downloaded = text;
        return true;
    };
    engine::PlatformExchange().copy = [&](const std::string& text) {
        copied = text;
        return true;
    };
    const std::string told = SaveTransfer::Export();
    EXPECT_TRUE(std::regex_match(downloadedName, std::regex(R"(yolkworks-save-\d{8}-\d{6}\.json)"))) << downloadedName;
    // The store is read after Export, not before: the save step inside Export adds the coin, and a
    // text taken earlier would lack it.
    EXPECT_EQ(downloaded, PlayerPrefs::ToJsonText());
    EXPECT_NE(downloaded.find("\"Factory_FACTORY_COIN_KEY1\": \"321\""), std::string::npos) << "the coin is in";
    EXPECT_EQ(copied, downloaded);
    EXPECT_EQ(told, "Your save is copied to the clipboard and downloaded as\n" + downloadedName);
    std::string why;
    // Closes the circle: what Export hands out must be accepted by Read with no entry dropped.
    const auto again = SaveTransfer::Read(downloaded, why);
    ASSERT_TRUE(again) << why;
    EXPECT_TRUE(again->leftOut.empty());
}

TEST_F(SaveTransferTest, TheDesktopWritesANewFileBesideTheSaveAtEveryExport)
{
    OpenFolder();
    // The two exports follow each other directly, so they can fall within the same second and must
    // still get different names.
    const std::string first = SaveTransfer::Export();
    const std::string second = SaveTransfer::Export();
    const auto files = Exports(save.Path());
    ASSERT_EQ(files.size(), 2u) << "an export never writes over an earlier one";
    for (const auto& file : files) {
        EXPECT_EQ(Bytes(file), PlayerPrefs::ToJsonText());
        EXPECT_EQ(file.extension(), ".json");
    }
    // rfind with start position 0 can match only at index 0, so this tests the beginning of the
    // message and leaves the changing rest of the file name open.
    EXPECT_EQ(first.rfind("Your save is written to\n" + save.Path().string() + "/\nprefs-export-", 0), 0u) << first;
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "prefs.json")) << "an export is no save";
}

TEST_F(SaveTransferTest, ACopyThatMayNotWriteTheFolderExportsOnlyToTheClipboard)
{
    OpenFolder();
    PlayerPrefs::SaveHooks hooks;
    // The hook forbids only writing to the folder. The clipboard copy still happens, and
    // readOnlyReason ends up word for word in the message.
    hooks.mayWrite = [] { return false; };
    hooks.readOnlyReason = "another copy holds the save";
    PlayerPrefs::SetSaveHooks(std::move(hooks));
    std::string copied;
    engine::PlatformExchange().copy = [&](const std::string& text) {
        copied = text;
        return true;
    };
    EXPECT_EQ(SaveTransfer::Export(),
              "Your save is copied to the clipboard. No file is written beside the save: another copy holds the save");
    EXPECT_TRUE(Exports(save.Path()).empty());
    EXPECT_EQ(copied, PlayerPrefs::ToJsonText());
}

TEST_F(SaveTransferTest, WithNowhereToPutItTheExportSaysSo)
{
    // Neither a folder was opened nor a platform function set, so both ways out are closed.
    EXPECT_EQ(SaveTransfer::Export(), "There is nowhere to export the save to here");
}

TEST_F(SaveTransferTest, ApplyingWritesTheSaveAndAsksForAFreshStartWhereThePlatformHasOne)
{
    OpenFolder();
    int restarts = 0;
    engine::PlatformExchange().restart = [&] { ++restarts; };
    std::string why;
    auto candidate = SaveTransfer::Read(R"({"int": {"TutorialID": 3}, "string": {"Gold": "25000"}})", why);
    ASSERT_TRUE(candidate) << why;
    EXPECT_EQ(SaveTransfer::Apply(std::move(*candidate)), "Imported: the game starts again with it");
    EXPECT_EQ(restarts, 1);
    // The import replaces the save and is not merged into it: CurLanguage, set by Play, is gone.
    // The empty "float" group is written although the imported text had none.
    EXPECT_EQ(Bytes(save.Path() / "prefs.json"),
              "{\n  \"int\": {\n    \"TutorialID\": 3\n  },\n  \"float\": {},\n  \"string\": {\n    \"Gold\": \"25000\"\n  }\n}\n");
    // Apply has left this run behind the save on disk, so an export now is refused with a request
    // to restart.
    EXPECT_EQ(SaveTransfer::Export(), "Start the game again first: it holds an imported save that this run does not play");
}

TEST_F(SaveTransferTest, WithoutAFreshStartThePlayerIsAskedToStartAgain)
{
    OpenFolder();
    std::string why;
    auto candidate = SaveTransfer::Read(R"({"string": {"Gold": "25000"}})", why);
    ASSERT_TRUE(candidate) << why;
    // No restart function is set here, so the message asks the player to do it, and the store is
    // retired for the rest of the run.
    const std::string told = SaveTransfer::Apply(std::move(*candidate));
    EXPECT_EQ(told.rfind("Imported. Close Yolkworks and start it again", 0), 0u) << told;
    EXPECT_TRUE(PlayerPrefs::Retired());
}

TEST_F(SaveTransferTest, ACopyThatMayNotWriteTheFolderImportsNothing)
{
    OpenFolder();
    // Saved before the hooks forbid writing, so that there is a file whose bytes can be compared
    // afterwards.
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = Bytes(save.Path() / "prefs.json");
    PlayerPrefs::SaveHooks hooks;
    hooks.mayWrite = [] { return false; };
    hooks.readOnlyReason = "another tab owns the save";
    PlayerPrefs::SetSaveHooks(std::move(hooks));
    std::string why;
    auto candidate = SaveTransfer::Read(R"({"string": {"Gold": "25000"}})", why);
    // Read still accepts the text, as it judges only the content; the right to write is checked by
    // Apply.
    ASSERT_TRUE(candidate) << why;
    EXPECT_EQ(SaveTransfer::Apply(std::move(*candidate)), "Not imported: another tab owns the save");
    // The refusal must leave both sides alone, the values in memory and the file on disk.
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "1500");
    EXPECT_EQ(Bytes(save.Path() / "prefs.json"), before);
}

TEST_F(SaveTransferTest, OnTheDesktopTheImportFileIsReadFromTheSaveFolder)
{
    OpenFolder();
    std::optional<std::string> text;
    std::string why;
    // The answer comes through a callback, which here has run by the time FromFile returns; that
    // is why the results can be checked on the next line.
    const auto arrived = [&](std::optional<std::string> t, const std::string& w) {
        text = std::move(t);
        why = w;
    };
    SaveTransfer::FromFile(arrived);
    EXPECT_FALSE(text);
    EXPECT_EQ(why, "Put the save to import here first:\n" + save.Path().string() + "/\nprefs-import.json");

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // FromFile looks. The text holds no value at all: FromFile hands it over unjudged, and
    // accepting it is left to Read.
    std::ofstream(save.Path() / SaveTransfer::IMPORT_FILE) << "{\"int\": {}}";
    SaveTransfer::FromFile(arrived);
    EXPECT_EQ(text, "{\"int\": {}}");
    EXPECT_EQ(why, "");
}

TEST_F(SaveTransferTest, WhereThePlatformOffersThemThePickerAndTheClipboardAnswer)
{
    std::vector<std::string> asked;
    // Only the picker is set at first, so the clipboard has to refuse with its own hint while the
    // file import goes to the picker instead of a folder.
    engine::PlatformExchange().pickFile = [&](engine::TextArrived done) {
        asked.push_back("file");
        done(std::string("picked"), {});
    };
    std::optional<std::string> text;
    std::string why;
    const auto arrived = [&](std::optional<std::string> t, const std::string& w) {
        text = std::move(t);
        why = w;
    };
    SaveTransfer::FromClipboard(arrived);
    EXPECT_FALSE(text);
    EXPECT_EQ(why, "There is no clipboard here: import the save from a file");
    SaveTransfer::FromFile(arrived);
    EXPECT_EQ(asked, std::vector<std::string>{"file"});
    EXPECT_EQ(text, "picked");
    // Once paste exists, its own reason reaches the caller unchanged in place of the "no
    // clipboard" hint.
    engine::PlatformExchange().paste = [](engine::TextArrived done) { done(std::nullopt, "the clipboard is empty"); };
    SaveTransfer::FromClipboard(arrived);
    EXPECT_FALSE(text);
    EXPECT_EQ(why, "the clipboard is empty");
}

}  // namespace
