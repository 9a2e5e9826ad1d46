/*
 * Turns the store into a text for the player, and such a text back into a store. Export runs the
 * save step, takes the store's text and offers it as a file and to the clipboard. An import goes
 * through three steps: FromFile or FromClipboard passes a text to a callback, Read makes it a
 * Candidate or gives a reason, and Apply replaces the save with that Candidate. What the platform
 * can do is told by which functions of PlatformExchange are set, so each is tested before it is
 * called.
 */
#include "app/SaveTransfer.h"

#include "app/Send.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/PlayerPrefs.h"

#include <cerrno>
#include <utility>

namespace app {

namespace {

// Keys that every save of this game holds from its first frame on (the language is written at every start,
// the first collect arm's flag when it is built) or once anything was played.
constexpr std::string_view SAVE_KEYS[] = {"CurLanguage", "Gold", "TutorialID", "CURRENT_FACTORY_ID_KEY"};
constexpr std::string_view FACTORY_KEY_PREFIX = "Factory_";

// A template because the three maps of a save hold different value types; only the keys are
// compared, so a known key counts whichever map it is in.
template <class Map>
bool HasGameKey(const Map& map)
{
    for (const auto& [key, value] : map) {
        if (key.starts_with(FACTORY_KEY_PREFIX))
            return true;
        for (const std::string_view known : SAVE_KEYS)
            if (key == known)
                return true;
    }
    return false;
}

// One known key in any of the maps is enough: a save holding just "CurLanguage" passes.
bool HasGameKey(const engine::PrefsValues& values)
{
    return HasGameKey(values.ints) || HasGameKey(values.floats) || HasGameKey(values.strings);
}

std::string Summary(const engine::PrefsValues& values, size_t leftOut)
{
    double gold = 0.0;
    // Gold is looked up among the strings; a save without it there is summed up with 0.
    if (const auto it = values.strings.find("Gold"); it != values.strings.end())
        Util::TryDoubleParse(it->second, gold);
    // Counts the values of all three kinds: 2 ints, 1 float and 4 strings read "7 values".
    const size_t count = values.ints.size() + values.floats.size() + values.strings.size();
    std::string text = "Gold " + ToolMgr::Instance().ACNum(gold, false, 3) + ", " + std::to_string(count) +
                       (count == 1 ? " value" : " values");
    // Values of the wrong kind, kinds that are no object, members beside the kinds: each is one entry.
    if (leftOut > 0)
        text += "; " + std::to_string(leftOut) + " unreadable " + (leftOut == 1 ? "entry is" : "entries are") +
                " left out";
    return text;
}

// A path on lines of its own, the folder above the file's name: the message tip breaks lines only at spaces.
std::string PathLines(const std::filesystem::path& file)
{
    return "\n" + file.parent_path().string() + "/\n" + file.filename().string();
}

// A new file beside the save; an export never writes over an earlier one.
std::optional<std::filesystem::path> WriteBesideSave(const std::filesystem::path& folder, const std::string& text,
                                                     std::string& error)
{
    if (!engine::FileOps::MakeFolders(folder)) {
        error = engine::FileOps::LastError();
        return std::nullopt;
    }
    const std::string stem = SaveTransfer::EXPORT_PREFIX + engine::FileStamp();
    // The stamp alone may be taken already, so the second try ends in "-2.json" and the last in
    // "-100.json".
    for (int n = 1; n <= 100; ++n) {
        const auto file = folder / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".json");
        if (engine::FileOps::CreateDurably(file, text))
            return file;
        // Only a taken name is worth another try; any other failure ends the loop at once.
        if (engine::FileOps::LastErrno() != EEXIST)
            break;
    }
    error = engine::FileOps::LastError();
    return std::nullopt;
}

// Where an export went ("written to ..."), or why it went nowhere; both empty when there is nowhere to put it.
struct Kept {
    // Continues the sentence "Your save is ", so it starts in lower case and has no full stop.
    std::string where;
    std::string failure;
};

Kept KeepBesideSave(const std::string& text)
{
    const auto& folder = engine::PlayerPrefs::Folder();
    if (!folder)
        return {};
    // Asked before the folder is made or a file created, so a refused copy leaves nothing on the
    // disk.
    if (const std::string refusal = engine::PlayerPrefs::WriteRefusal(); !refusal.empty())
        return {{}, "No file is written beside the save: " + refusal};
    std::string error;
    if (const auto file = WriteBesideSave(*folder, text, error)) {
        engine::LogInfo("The save is exported to " + file->string());
        return {"written to" + PathLines(*file), {}};
    }
    engine::LogWarning("The save could not be exported beside it: " + error);
    return {{}, "The save could not be written beside it (" + error + ")"};
}

Kept Download(const engine::TextExchange& exchange, const std::string& text)
{
    const std::string name = "yolkworks-save-" + engine::FileStamp() + ".json";
    if (exchange.download(name, text))
        return {"downloaded as\n" + name, {}};
    return {{}, "The browser refused the download"};
}

}  // namespace

std::string SaveTransfer::Export()
{
    // Comes before the save step, so after an import neither that step runs nor a text is handed
    // out.
    if (engine::PlayerPrefs::Retired())
        return "Start the game again first: it holds an imported save that this run does not play";
    // The bus calls its handlers inside this call, so what they put into the store is part of the
    // text taken next.
    Send::SendMsg(SendType::SaveGame);
    const std::string text = engine::PlayerPrefs::ToJsonText();
    const engine::TextExchange& exchange = engine::PlatformExchange();
    // A refused download does not fall back to the save folder; its failure is told instead.
    const Kept kept = exchange.download ? Download(exchange, text) : KeepBesideSave(text);
    // Tried whatever became of the file, so the player may still get the save when no file could
    // be written.
    const bool copied = exchange.copy && exchange.copy(text);
    std::string told;
    if (copied || !kept.where.empty())
        told = "Your save is " + std::string(copied ? "copied to the clipboard" : "") +
               (copied && !kept.where.empty() ? " and " : "") + kept.where;
    // A copy that worked beside a refused download reads "Your save is copied to the clipboard.
    // The browser refused the download"; without the copy, the failure stands alone.
    if (!kept.failure.empty())
        told += (told.empty() ? "" : ". ") + kept.failure;
    return told.empty() ? "There is nowhere to export the save to here" : told;
}

std::optional<SaveTransfer::Candidate> SaveTransfer::Read(std::string_view text, std::string& why)
{
    // Checked before parsing, so an oversized text costs no parse; one of exactly the limit is
    // still read.
    if (text.size() > engine::FileOps::maxReadBytes) {
        why = "This is no Yolkworks save: it is far too long";
        return std::nullopt;
    }
    std::string reason;
    Candidate candidate;
    auto values = engine::PrefsText::Parse(text, reason, candidate.leftOut);
    if (!values) {
        // The parser's words (a line, a column, a token) go to the log; the player hears what they can act on.
        engine::LogInfo("The text offered for import is no save: " + reason);
        // Tied to the parser's wording: if its reason no longer starts with "not JSON", the player
        // is shown the parser's own words.
        why = reason.starts_with("not JSON") ? "This is no Yolkworks save: its text is cut short or is not JSON"
                                             : "This is no Yolkworks save: " + reason;
        return std::nullopt;
    }
    // A text can parse well and still belong to something else, so at least one known key is asked
    // for.
    if (!HasGameKey(*values)) {
        why = "This is no Yolkworks save: it holds none of the game's values";
        return std::nullopt;
    }
    // The values are moved only after the key check, and the summary reads them from the candidate
    // because the parsed object has been emptied by then.
    candidate.values = std::move(*values);
    candidate.summary = Summary(candidate.values, candidate.leftOut.size());
    return candidate;
}

// With a file picker, `done` is left to it; otherwise `done` is called once before this returns,
// with either a text or a reason.
void SaveTransfer::FromFile(const engine::TextArrived& done)
{
    if (const auto& pick = engine::PlatformExchange().pickFile) {
        pick(done);
        return;
    }
    const auto& folder = engine::PlayerPrefs::Folder();
    if (!folder) {
        done(std::nullopt, "This game has no save folder to import from");
        return;
    }
    const auto file = *folder / IMPORT_FILE;
    if (auto text = engine::FileOps::Read(file)) {
        done(std::move(text), {});
        return;
    }
    // A missing file is the usual first try, so the player is told where to put it; other errors
    // are passed on as they are.
    if (engine::FileOps::LastErrno() == ENOENT)
        done(std::nullopt, "Put the save to import here first:" + PathLines(file));
    else
        done(std::nullopt, "The save to import cannot be read (" + engine::FileOps::LastError() + ")");
}

void SaveTransfer::FromClipboard(const engine::TextArrived& done)
{
    if (const auto& paste = engine::PlatformExchange().paste)
        paste(done);
    else
        done(std::nullopt, "There is no clipboard here: import the save from a file");
}

// Takes the candidate by value because its values are moved into the store's replacement; a caller
// who may need them again has to keep a copy.
std::string SaveTransfer::Apply(Candidate candidate)
{
    std::string error;
    // Restart comes only after this has succeeded; on a failure the method returns here with the
    // reason and the run goes on.
    if (!engine::PlayerPrefs::SaveReplacement(std::move(candidate.values), RETIRED_REASON, error)) {
        engine::LogWarning("The save was not imported: " + error);
        return "Not imported: " + error;
    }
    engine::LogInfo("A save was imported; it is played from the next start");
    // Where the platform can restart, it is asked to at once, and a text is still returned for the
    // player; elsewhere the player has to do it by hand.
    if (const auto& restart = engine::PlatformExchange().restart) {
        restart();
        return "Imported: the game starts again with it";
    }
    return "Imported. Close Yolkworks and start it again to play it; nothing made here is saved until then";
}

}  // namespace app
