#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The files of one save folder and the careful steps that change them:
//   prefs.json          the last completed save
//   prefs.json.bak      the save before it
//   prefs.json.tmp      a save being written
//   prefs.json.bak.tmp  a second name of prefs.json on its way to becoming the backup
//   prefs.json.bak.old  a second name of the previous backup, kept until the save has completed
// Commit writes and flushes prefs.json.tmp, names the old backup prefs.json.bak.old, names prefs.json
// prefs.json.bak.tmp and renames that over prefs.json.bak, renames prefs.json.tmp over prefs.json, and flushes
// the folder. Up to the rename of prefs.json.tmp, prefs.json is the last completed save; from that rename on,
// it is the new one: wherever a crash strikes, one of the two is there, whole. A step that fails undoes the
// steps before it, so prefs.json and prefs.json.bak are left exactly as they were.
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
    // Makes `text` the new prefs.json, creating the folder if needed; a failed step is undone.
    CommitResult Commit(std::string_view text) const;
    // Clears away what an interrupted save left behind and returns what it removed. A previous backup
    // whose replacement never arrived goes back to being the backup.
    std::vector<std::filesystem::path> RemoveLeftovers() const;
    // Moves an unreadable file out of the way to the first free name "<name>.corrupt-N" (N from 1), so it
    // is never overwritten by a save or by a later file kept aside. The new path, or nothing with `error`.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error) const;
    // Keeps a second copy of `file`, whose content is `bytes`, under the first free "<name>.corrupt-N", unless
    // one of those names already holds these very bytes. The copy's path (new or earlier), or nothing with `error`.
    std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                                   std::string& error) const;

private:
    struct Progress;
    // The first free "<name>.corrupt-N", or with `sameBytes` an earlier one that holds those bytes.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::optional<std::string_view> sameBytes);
    // The end of putting a file aside: the folder flushed and the new path, or nothing with `error`.
    std::optional<std::filesystem::path> Placed(bool placed, const std::filesystem::path& aside,
                                                std::string& error) const;
    std::filesystem::path Fresh() const { return folder / "prefs.json.tmp"; }
    std::filesystem::path NextBackup() const { return folder / "prefs.json.bak.tmp"; }
    std::filesystem::path OldBackup() const { return folder / "prefs.json.bak.old"; }
    bool PrepareFolder() const;
    bool RunSteps(std::string_view text, Progress& progress) const;
    bool Undo(const Progress& progress) const;

    std::filesystem::path folder;
};

}  // namespace engine
