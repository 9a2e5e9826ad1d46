#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PrefsValues;
struct SaveOutcome;

// The key-value preference store: int, float and string values by key, kept in memory and written to disk
// only by Save. On disk it is one file, `prefs.json` in the save folder, meant to be readable and editable:
//   {"int": {...}, "float": {...}, "string": {...}}
// A save is durable before it returns: a fresh temporary file (every write checked), flushed to the device,
// the previous file kept as `prefs.json.bak`, the temporary renamed into place, the folder flushed; a crash at
// any moment leaves either the last completed save or the new one (PrefsFiles.h has the steps). When any
// step fails, prefs.json and prefs.json.bak stay as they were, the temporary is removed, the error is logged,
// memory is unchanged, and the next Save tries again. Without a save folder the store lives in memory only.
//
// One process writes a folder: the first to lock it (FolderLock, "prefs.lock", held until the folder changes
// or the process ends). A second copy of the game on the folder reads the progress, changes nothing in the
// folder (no leftovers removed, no damaged file moved aside, no copies made) and never saves; ReadOnlyReason
// says so. Where the folder cannot be locked at all (a file system without locks), the store writes as before
// but removes no leftovers.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Points the store at a save folder, locks it and loads it. Scratch files of interrupted saves are removed.
    // An unreadable prefs.json (or backup) is first moved aside to "prefs.json.corrupt-N" (never over an
    // earlier one), with an error in the log saying why and where it went; then the backup is tried, and
    // only when neither reads does the store start empty. A file that reads except for some values (a level
    // stored as 2.7, a flag as true) loads without them, a warning naming each, and is copied once to the
    // first free "prefs.json.corrupt-N" so its bytes stay available; so does a file with a member beside
    // the three kinds (a later version's "version"), which is ignored, or a kind that is no object, which
    // reads as empty. Only regular files up to FileOps::maxReadBytes are read. A missing folder is a first
    // start; the first Save makes it and locks it before writing.
    static void Open(const std::filesystem::path& folder);
    // Forgets the folder (releasing its lock) and every value: a store in memory only.
    static void OpenInMemory();
    static const std::optional<std::filesystem::path>& Folder();
    // Returns whether the values reached the disk (true in memory-only mode, where there is nothing to do).
    // A save the next start could not read (over FileOps::maxReadBytes) is refused like a failed one; a
    // store that fits only without indentation is written without it.
    static bool Save();
    // Why this copy of the game may not write its save folder (another copy holds it); empty while it may.
    static const std::string& ReadOnlyReason();
    // Why a Save now would write nothing: another copy holds the folder, the platform says this process may
    // not write (a browser tab that does not own the save), or a replacement has retired the store. Empty
    // while saves reach the disk, or would once the missing folder is made.
    static std::string WriteRefusal();

    // Writes `values` as the save in place of everything the store holds (a save brought from another
    // device), then retires the store: no later Save of this process writes anything (each says `reason`,
    // once), since the managers of the running game read the old values at their start and their next save
    // would write those back over the new ones. Only a start that loads the folder again plays the
    // replacement. Refused, with the store unchanged, while WriteRefusal is not empty; on a failed write the
    // store keeps its old values and goes on saving as before. Without a save folder the values replace
    // memory. Returns whether the replacement is where the next start reads it; `error` says why not.
    static bool SaveReplacement(PrefsValues values, const std::string& reason, std::string& error);
    // Whether a replacement has retired the store (it stays so until the next Open).
    static bool Retired();
    static int SaveCount();   // successful saves to disk since Open

    // A save in three steps, so that the writing can run off the frame (BackgroundSaves): BeginSave, on the
    // main thread, takes the bytes to write; CommitSaveJob writes them, on any thread; EndSave, back on the
    // main thread, logs the outcome, counts it and runs the platform's `committed` step. Save is the three in a
    // row. BeginSave gives nothing when there is nothing to write, with Save's answer in `resultIfNone`: true
    // without a save folder, false (warned once) when this process may not write.
    struct SaveJob {
        std::filesystem::path folder;
        std::string text;
        std::uint64_t order = 0;   // a later job has a higher number
    };
    static std::optional<SaveJob> BeginSave(bool& resultIfNone);
    static bool EndSave(const std::filesystem::path& folder, const SaveOutcome& outcome);

    enum class LoadSource { Fresh, File, Backup };
    // What the last Open found, for the start-up log and for tests.
    struct LoadReport {
        LoadSource source = LoadSource::Fresh;
        std::vector<std::filesystem::path> keptAside;          // unreadable files, under their new names
        std::vector<std::filesystem::path> removedLeftovers;   // scratch files of an interrupted save
        std::vector<std::string> leftOut;   // values, kinds and members of the loaded file left out, each named
        std::optional<std::filesystem::path> partialCopy;      // the loaded file as it was, when values were left out
    };
    static const LoadReport& LastLoad();

    // A platform's part in every save to disk. `mayWrite` says whether this process may write the folder at all
    // (a browser tab that does not own the save may not: Save then writes nothing and returns false, with one
    // warning giving `readOnlyReason`); `committed` runs after each completed commit, where a save needs one
    // more step to be durable (a browser copies the folder to IndexedDB). Empty hooks: a plain disk.
    struct SaveHooks {
        std::function<bool()> mayWrite;
        std::string readOnlyReason;
        std::function<void()> committed;
    };
    static void SetSaveHooks(SaveHooks hooks);

    // The values in the file format above (the exact bytes Save writes), for tools and the headless state.
    static std::string ToJsonText();
};

}  // namespace engine
