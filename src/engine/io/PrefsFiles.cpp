#include "engine/io/PrefsFiles.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace engine {

namespace {

// The names scratch files start with; the single names of older versions of the game are these bare.
constexpr std::string_view freshName = "prefs.json.tmp";
constexpr std::string_view nextBackupName = "prefs.json.bak.tmp";
constexpr std::string_view oldBackupName = "prefs.json.bak.old";

bool IsScratch(std::string_view name, std::string_view base)
{
    return name.starts_with(base) && (name.size() == base.size() || name[base.size()] == '.');
}

// This process's id and the number of its save: unique among the processes alive on this machine.
std::string ScratchSuffix()
{
    static std::atomic<unsigned> saves{0};
    return "." + std::to_string(::getpid()) + "-" + std::to_string(++saves);
}

std::filesystem::file_time_type LastWritten(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    return ec ? std::filesystem::file_time_type::min() : time;
}

}  // namespace

// The scratch names of one commit.
struct PrefsFiles::Scratch {
    std::filesystem::path fresh;
    std::filesystem::path nextBackup;
    std::filesystem::path oldBackup;
};

// What a commit has changed so far, which is what an undo must put back.
struct PrefsFiles::Progress {
    Scratch names;
    bool hadFile = false;
    bool hadBackup = false;
    bool backupReplaced = false;   // prefs.json.bak now holds the old prefs.json
    bool fileReplaced = false;     // prefs.json now holds the new save
};

PrefsFiles::PrefsFiles(std::filesystem::path folderPath) : folder(std::move(folderPath)) {}

PrefsFiles::Scratch PrefsFiles::NextScratch() const
{
    const std::string suffix = ScratchSuffix();
    const auto named = [&](std::string_view base) { return folder / (std::string(base) + suffix); };
    return {named(freshName), named(nextBackupName), named(oldBackupName)};
}

PrefsFiles::CommitResult PrefsFiles::Commit(std::string_view text) const
{
    CommitResult result;
    if (!MakeFolder()) {
        result.error = FileOps::LastError();
        return result;
    }
    Progress progress;
    progress.names = NextScratch();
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
    if (!FileOps::Remove(progress.names.oldBackup))
        LogWarning("PlayerPrefs: " + FileOps::LastError() + " (the next start removes it)");
    return result;
}

bool PrefsFiles::MakeFolder() const
{
    if (FileOps::Exists(folder))
        return true;
    // The new folder's own name must be durable too, or the first save could vanish with it.
    const auto parent = folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
    return FileOps::MakeFolders(folder) && FileOps::SyncFolder(parent);
}

bool PrefsFiles::RunSteps(std::string_view text, Progress& progress) const
{
    const Scratch& names = progress.names;
    // A name carrying this process's id can be left only by an ended process that had the same id (ids are
    // reused) or by a failed clean-up of ours, never by a live save; link() and the new file would refuse it.
    if (!FileOps::Remove(names.fresh) || !FileOps::Remove(names.nextBackup) || !FileOps::Remove(names.oldBackup))
        return false;
    if (!FileOps::CreateDurably(names.fresh, text))
        return false;
    if (progress.hadBackup && !FileOps::LinkOrCopy(Backup(), names.oldBackup))
        return false;
    if (progress.hadFile) {
        if (!FileOps::LinkOrCopy(File(), names.nextBackup) || !FileOps::Rename(names.nextBackup, Backup()))
            return false;
        progress.backupReplaced = true;
        // Renaming one name of a file over another name of the same file does nothing at all, which leaves
        // the second name behind; only folders from before RemoveLeftovers restored the backup get here.
        if (!FileOps::Remove(names.nextBackup))
            return false;
    }
    if (!FileOps::Rename(names.fresh, File()))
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
    const Scratch& names = progress.names;
    // Scratch names first: they never hold anything the undo needs.
    bool undone = removeIfThere(names.fresh) && removeIfThere(names.nextBackup);
    if (undone && progress.fileReplaced) {
        changed = true;
        undone = progress.hadFile ? FileOps::Rename(Backup(), File()) : FileOps::Remove(File());
    }
    if (undone && progress.backupReplaced) {
        changed = true;
        if (progress.hadBackup)
            undone = FileOps::Rename(names.oldBackup, Backup());
        else if (!progress.fileReplaced)
            undone = FileOps::Remove(Backup());
    }
    // The previous backup's second name goes only once it is no longer needed to put the backup back.
    undone = undone && removeIfThere(names.oldBackup);
    return undone && (!changed || FileOps::SyncFolder(folder));
}

std::vector<std::filesystem::path> PrefsFiles::RemoveLeftovers() const
{
    const auto names = FileOps::Names(folder);
    if (!names) {
        LogWarning("PlayerPrefs: " + FileOps::LastError() + " (leftovers of interrupted saves stay)");
        return {};
    }
    std::vector<std::filesystem::path> scratch;
    std::vector<std::filesystem::path> oldBackups;
    for (const auto& name : *names) {
        if (IsScratch(name, oldBackupName))
            oldBackups.push_back(folder / name);
        else if (IsScratch(name, freshName) || IsScratch(name, nextBackupName))
            scratch.push_back(folder / name);
    }
    const auto kept = RestoreBackup(oldBackups);
    for (const auto& oldBackup : oldBackups)
        if (oldBackup != kept)
            scratch.push_back(oldBackup);
    std::sort(scratch.begin(), scratch.end());

    std::vector<std::filesystem::path> removed;
    for (const auto& file : scratch) {
        if (FileOps::Remove(file))
            removed.push_back(file);
        else
            LogWarning("PlayerPrefs: " + FileOps::LastError());
    }
    if (!removed.empty() && !FileOps::SyncFolder(folder))
        LogWarning("PlayerPrefs: " + FileOps::LastError());
    return removed;
}

std::optional<std::filesystem::path> PrefsFiles::RestoreBackup(const std::vector<std::filesystem::path>& oldBackups) const
{
    // An undo stopped half-way leaves the previous backup without its usual name; a stop between the two
    // renames of a commit leaves prefs.json.bak as a second name of prefs.json. Either way the previous backup
    // goes back to being the backup, and the folder is as it was before that commit. Only crashes with no
    // start between them leave more than one; the newest is the previous backup.
    if (oldBackups.empty() || (FileOps::Exists(Backup()) && !FileOps::SameFile(Backup(), File())))
        return std::nullopt;
    const auto newest = std::max_element(oldBackups.begin(), oldBackups.end(), [](const auto& a, const auto& b) {
        return LastWritten(a) < LastWritten(b);
    });
    // One that cannot be renamed now stays for the next start: it may be the only copy of that save.
    if (!FileOps::Rename(*newest, Backup())) {
        LogWarning("PlayerPrefs: " + FileOps::LastError());
        return *newest;
    }
    LogInfo("PlayerPrefs restored " + Backup().string() + " from " + newest->string());
    return *newest;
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
