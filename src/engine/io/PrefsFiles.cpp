#include "engine/io/PrefsFiles.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"

namespace engine {

// What a commit has changed so far, which is what an undo must put back.
struct PrefsFiles::Progress {
    bool hadFile = false;
    bool hadBackup = false;
    bool backupReplaced = false;   // prefs.json.bak now holds the old prefs.json
    bool fileReplaced = false;     // prefs.json now holds the new save
};

PrefsFiles::PrefsFiles(std::filesystem::path folderPath) : folder(std::move(folderPath)) {}

PrefsFiles::CommitResult PrefsFiles::Commit(std::string_view text) const
{
    CommitResult result;
    if (!PrepareFolder()) {
        result.error = FileOps::LastError();
        return result;
    }
    Progress progress;
    progress.hadFile = FileOps::Exists(File());
    progress.hadBackup = FileOps::Exists(Backup());
    if (!RunSteps(text, progress)) {
        result.error = FileOps::LastError();
        if (!Undo(progress))
            result.undoError = FileOps::LastError();
        return result;
    }
    result.saved = true;
    // The save is complete and durable; the previous backup's second name is just clutter now.
    if (!FileOps::Remove(OldBackup()))
        LogWarning("PlayerPrefs: " + FileOps::LastError() + " (the next start removes it)");
    return result;
}

bool PrefsFiles::PrepareFolder() const
{
    if (FileOps::Exists(folder))
        return true;
    // The new folder's own name must be durable too, or the first save could vanish with it.
    const auto parent = folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
    return FileOps::MakeFolders(folder) && FileOps::SyncFolder(parent);
}

bool PrefsFiles::RunSteps(std::string_view text, Progress& progress) const
{
    // Second names left by a failed clean-up would make link() refuse.
    if (!FileOps::Remove(NextBackup()) || !FileOps::Remove(OldBackup()))
        return false;
    if (!FileOps::WriteDurably(Fresh(), text))
        return false;
    if (progress.hadBackup && !FileOps::LinkOrCopy(Backup(), OldBackup()))
        return false;
    if (progress.hadFile) {
        if (!FileOps::LinkOrCopy(File(), NextBackup()) || !FileOps::Rename(NextBackup(), Backup()))
            return false;
        progress.backupReplaced = true;
        // Renaming one name of a file over another name of the same file does nothing at all, which leaves
        // the second name behind; only folders from before RemoveLeftovers restored the backup get here.
        if (!FileOps::Remove(NextBackup()))
            return false;
    }
    if (!FileOps::Rename(Fresh(), File()))
        return false;
    progress.fileReplaced = true;
    return FileOps::SyncFolder(folder);
}

bool PrefsFiles::Undo(const Progress& progress) const
{
    // Only what this commit changed is put back: on a read-only folder nothing changed, and even removing a
    // name that is not there fails, so a scratch name is touched only when it exists.
    bool changed = false;
    const auto removeIfThere = [&changed](const std::filesystem::path& file) {
        if (!FileOps::Exists(file))
            return true;
        changed = true;
        return FileOps::Remove(file);
    };
    // Scratch names first: they never hold anything the undo needs.
    bool undone = removeIfThere(Fresh()) && removeIfThere(NextBackup());
    if (undone && progress.fileReplaced) {
        changed = true;
        undone = progress.hadFile ? FileOps::Rename(Backup(), File()) : FileOps::Remove(File());
    }
    if (undone && progress.backupReplaced) {
        changed = true;
        if (progress.hadBackup)
            undone = FileOps::Rename(OldBackup(), Backup());
        else if (!progress.fileReplaced)
            undone = FileOps::Remove(Backup());
    }
    // The previous backup's second name goes only once it is no longer needed to put the backup back.
    undone = undone && removeIfThere(OldBackup());
    return undone && (!changed || FileOps::SyncFolder(folder));
}

std::vector<std::filesystem::path> PrefsFiles::RemoveLeftovers() const
{
    // An undo stopped half-way leaves the previous backup without its usual name; a stop between the two
    // renames of a commit leaves prefs.json.bak as a second name of prefs.json. Either way the previous backup
    // goes back to being the backup, and the folder is as it was before that commit.
    if (FileOps::Exists(OldBackup()) && (!FileOps::Exists(Backup()) || FileOps::SameFile(Backup(), File()))) {
        if (FileOps::Rename(OldBackup(), Backup()))
            LogInfo("PlayerPrefs restored " + Backup().string() + " from " + OldBackup().string());
        else
            LogWarning("PlayerPrefs: " + FileOps::LastError());
    }
    std::vector<std::filesystem::path> removed;
    for (const auto& scratch : {Fresh(), NextBackup(), OldBackup()}) {
        if (!FileOps::Exists(scratch))
            continue;
        if (FileOps::Remove(scratch))
            removed.push_back(scratch);
        else
            LogWarning("PlayerPrefs: " + FileOps::LastError());
    }
    if (!removed.empty() && !FileOps::SyncFolder(folder))
        LogWarning("PlayerPrefs: " + FileOps::LastError());
    return removed;
}

std::filesystem::path PrefsFiles::AsideName(const std::filesystem::path& file,
                                            std::optional<std::string_view> sameBytes)
{
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!FileOps::Exists(aside) || (sameBytes && FileOps::Read(aside) == *sameBytes))
            return aside;
    }
}

std::optional<std::filesystem::path> PrefsFiles::Placed(bool placed, const std::filesystem::path& aside,
                                                        std::string& error) const
{
    if (!placed) {
        error = FileOps::LastError();
        return std::nullopt;
    }
    if (!FileOps::SyncFolder(folder))
        LogWarning("PlayerPrefs: " + FileOps::LastError());
    return aside;
}

std::optional<std::filesystem::path> PrefsFiles::KeepAside(const std::filesystem::path& file,
                                                           std::string& error) const
{
    const auto aside = AsideName(file, std::nullopt);
    return Placed(FileOps::Rename(file, aside), aside, error);
}

std::optional<std::filesystem::path> PrefsFiles::CopyAside(const std::filesystem::path& file,
                                                           std::string_view bytes, std::string& error) const
{
    // Every start until the next save finds the same values missing; one copy of them is enough.
    const auto aside = AsideName(file, bytes);
    if (FileOps::Exists(aside))
        return aside;
    return Placed(FileOps::LinkOrCopy(file, aside), aside, error);
}

}  // namespace engine
