#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The files of one save folder and the careful steps that change them:
//   prefs.json                 the last completed save
//   prefs.json.bak             the save before it
//   prefs.lock                 locked by the one process that writes the folder (FolderLock)
// and, while a save runs, three scratch names, each ending in the saving process's id and the number of the
// save within that process ("prefs.json.tmp.4242-7"), so no two processes ever write or remove one name:
//   prefs.json.tmp.ID          the save being written, created new (never through a name already there)
//   prefs.json.bak.tmp.ID      a second name of prefs.json on its way to becoming the backup
//   prefs.json.bak.old.ID      a second name of the previous backup, kept until the save has completed
// Commit writes and flushes the new file, gives the old backup its second name, names prefs.json
// prefs.json.bak.tmp.ID and renames that over prefs.json.bak, renames the new file over prefs.json, and flushes
// the folder. Up to that last rename, prefs.json is the last completed save; from it on, it is the new one:
// wherever a crash strikes, one of the two is there, whole. A step that fails undoes the steps before it, so
// prefs.json and prefs.json.bak are left exactly as they were.
class PrefsFiles {
public:
    explicit PrefsFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path File() const { return folder / "prefs.json"; }
    std::filesystem::path Backup() const { return folder / "prefs.json.bak"; }

    struct CommitResult {
        bool saved = false;
        std::string error;       // the call that failed, on which file, and why
        std::string undoError;   // empty when the undo put both files back
    };
    // Makes the folder (and its parents) unless it is there, with its own name made durable.
    bool MakeFolder() const;
    // Makes `text` the new prefs.json, creating the folder if needed; a failed step is undone.
    CommitResult Commit(std::string_view text) const;
    // Clears away what interrupted saves left behind and returns what it removed; a previous backup whose
    // replacement never arrived goes back to being the backup. Also clears the single scratch names of older
    // versions of the game ("prefs.json.tmp", ...). Only the holder of the folder's lock may call it, and it
    // then removes every scratch name it finds: a lock is held by one process at a time and only a holder
    // writes scratch files, so while the caller holds it, any scratch file is a leftover of a holder that
    // ended in the middle of a save, never part of a save that is still running. A process that could not
    // lock the folder at all (a file system without locks) writes as before but clears nothing.
    std::vector<std::filesystem::path> RemoveLeftovers() const;
    // Moves an unreadable file out of the way to the first free name "<name>.corrupt-N" (N from 1), so it
    // is never overwritten by a save or by a later file kept aside. The new path, or nothing with `error`.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error) const;
    // Keeps a second copy of `file`, whose content is `bytes`, under the first free "<name>.corrupt-N", unless
    // one of those names already holds these very bytes. The copy's path (new or earlier), or nothing with `error`.
    std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                                   std::string& error) const;

private:
    struct Scratch;
    struct Progress;
    // The first free "<name>.corrupt-N", or with `sameBytes` an earlier one that holds those bytes.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::optional<std::string_view> sameBytes);
    // The end of putting a file aside: the folder flushed and the new path, or nothing with `error`.
    std::optional<std::filesystem::path> Placed(bool placed, const std::filesystem::path& aside,
                                                std::string& error) const;
    Scratch NextScratch() const;
    // Puts a previous backup left under its second name back, when prefs.json.bak is missing or is merely
    // a second name of prefs.json; returns the second name it used (still there when the rename failed).
    std::optional<std::filesystem::path> RestoreBackup(const std::vector<std::filesystem::path>& oldBackups) const;
    bool RunSteps(std::string_view text, Progress& progress) const;
    bool Undo(const Progress& progress) const;

    std::filesystem::path folder;
};

}  // namespace engine
