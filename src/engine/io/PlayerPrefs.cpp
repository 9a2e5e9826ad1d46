#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/FolderLock.h"
#include "engine/io/PrefsFiles.h"
#include "engine/io/PrefsText.h"
#include "engine/io/SaveWriter.h"

#include <utility>

namespace engine {

namespace {

// Who writes the folder, as this process sees it.
enum class Writer {
    Undecided,   // the folder was missing at Open; the first Save makes it and locks it
    Sole,        // this process holds the lock
    Unguarded,   // the folder could not be locked at all: this process writes, as before there was a lock
    ReadOnly,    // another copy of the game holds the lock
};

struct Store {
    PrefsValues values;
    std::optional<std::filesystem::path> folder;
    PlayerPrefs::LoadReport lastLoad;
    int saves = 0;
    PlayerPrefs::SaveHooks hooks;
    bool warnedReadOnly = false;
    bool toldCompact = false;
    FolderLock lock;
    Writer writer = Writer::Undecided;
    std::string readOnlyReason;
    bool retired = false;          // a replacement was saved: nothing of this run is written after it
    std::string retiredReason;
    std::uint64_t jobsBegun = 0;   // never reset: a job's order must outlast an Open
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
Store& S()
{
    static Store store;
    return store;
}

PrefsValues& V() { return S().values; }

template <class Map, class V>
V Read(const Map& map, std::string_view key, V fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

template <class Map>
void Erase(Map& map, std::string_view key)
{
    // Erasing through the iterator lets a string_view key do; erase by such a key needs C++23. A
    // key that is not there is no error.
    if (const auto it = map.find(key); it != map.end())
        map.erase(it);
}

// One key holds one kind: storing a value under a key drops what other kinds held there.
void Forget(std::string_view key)
{
    Erase(V().ints, key);
    Erase(V().floats, key);
    Erase(V().strings, key);
}

// A file that read only in part keeps its original bytes in a copy, so the values left out stay available.
void KeepPartialCopy(const PrefsFiles& files, const std::filesystem::path& file, const std::string& bytes)
{
    // Failure here is only a warning: the values that did read are already loaded and stay in use.
    std::string error;
    const auto copy = files.CopyAside(file, bytes, error);
    if (!copy) {
        LogWarning("PlayerPrefs could not keep a copy of " + file.string() + " as it was (" + error + ")");
        return;
    }
    S().lastLoad.partialCopy = *copy;
    LogWarning("PlayerPrefs keeps " + file.string() + " as it was in " + copy->string());
}

// Only the folder's writer puts files aside: a copy of the game that may not write leaves them to it.
bool MayChangeFolder() { return S().writer != Writer::ReadOnly; }

void SetAside(const PrefsFiles& files, const std::filesystem::path& file, const std::string& reason)
{
    const std::string failure = "PlayerPrefs cannot read " + file.string() + " (" + reason + ")";
    if (!MayChangeFolder()) {
        LogError(failure + "; it stays as it is for the copy of the game that holds the folder");
        return;
    }
    std::string error;
    if (const auto aside = files.KeepAside(file, error)) {
        S().lastLoad.keptAside.push_back(*aside);
        LogError(failure + "; the file is kept as " + aside->string());
    } else {
        LogError(failure + " and could not move it aside (" + error + ")");
    }
}

enum class Loaded { Missing, Yes, Unreadable };

// Loads `file` if it reads; an unreadable one is moved aside before anything can write over it.
Loaded LoadFile(const PrefsFiles& files, const std::filesystem::path& file)
{
    if (!FileOps::Exists(file))
        return Loaded::Missing;
    std::string reason;
    std::vector<std::string> leftOut;
    std::optional<PrefsValues> values;
    const auto bytes = FileOps::Read(file);
    if (bytes)
        values = PrefsText::Parse(*bytes, reason, leftOut);
    else
        reason = FileOps::LastError();
    if (!values) {
        SetAside(files, file, reason);
        return Loaded::Unreadable;
    }
    V() = std::move(*values);
    for (const auto& line : leftOut)
        LogWarning("PlayerPrefs: in " + file.string() + " the " + line + "; it is left out");
    if (!leftOut.empty() && MayChangeFolder())
        KeepPartialCopy(files, file, *bytes);
    S().lastLoad.leftOut = std::move(leftOut);
    return Loaded::Yes;
}

#if defined(__EMSCRIPTEN__)
// A tab's save folder lives in that tab's memory, out of every other process's reach; which tab may write is
// the page's Web Lock's to say, through SaveHooks::mayWrite.
void LockFolder(const std::filesystem::path&) { S().writer = Writer::Sole; }
#else
void LockFolder(const std::filesystem::path& folder)
{
    std::string why;
    switch (S().lock.Take(folder, why)) {
    case FolderLock::Outcome::Taken:
        S().writer = Writer::Sole;
        return;
    case FolderLock::Outcome::HeldElsewhere:
        S().writer = Writer::ReadOnly;
        S().readOnlyReason = why;
        LogWarning("PlayerPrefs: " + why + "; this copy of the game reads the progress there and saves nothing");
        return;
    case FolderLock::Outcome::Failed:
        S().writer = Writer::Unguarded;
        LogWarning("PlayerPrefs could not lock the save folder (" + why +
                   "); it saves there all the same, but would not notice a second copy of the game on it");
        return;
    }
}
#endif

void RemoveLeftovers(const PrefsFiles& files)
{
    // Only the lock holder knows that no save is running in the folder (PrefsFiles::RemoveLeftovers).
    if (S().writer != Writer::Sole)
        return;
    S().lastLoad.removedLeftovers = files.RemoveLeftovers();
    for (const auto& removed : S().lastLoad.removedLeftovers)
        LogInfo("PlayerPrefs removed " + removed.string() + ", left by an interrupted save");
}

bool RefuseReadOnly(const std::string& reason)
{
    if (!S().warnedReadOnly)
        LogWarning("PlayerPrefs did not save: " + reason);
    S().warnedReadOnly = true;
    return false;
}

void LogSaveFailure(const std::filesystem::path& folder, const std::string& error, const std::string& undoError)
{
    const std::string failure = "PlayerPrefs could not save in the folder " + folder.string() + " (" + error + ")";
    if (undoError.empty())
        LogError(failure + "; prefs.json there is unchanged and the next save tries again");
    else
        LogError(failure + " nor undo the steps before it (" + undoError +
                 "); prefs.json holds either the previous save or this one, and the next save tries again");
}

// The file's text; a store that indented would be too large for the next start to read goes without indents.
std::string SaveText(bool& compact)
{
    std::string text = PrefsText::Format(V());
    compact = text.size() > FileOps::maxReadBytes;
    if (compact)
        text = PrefsText::Format(V(), PrefsText::Layout::Compact);
    return text;
}

}  // namespace

// Each getter looks only among values of its own kind and converts nothing: after
// SetFloat("volume", 1), GetInt("volume", 7) returns 7.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read(V().ints, key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read(V().floats, key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return Read(V().strings, key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    // Needed for overwriting too, not just for a change of kind: emplace leaves an existing entry
    // alone, so without this a second SetInt on the same key would keep the first value.
    Forget(key);
    V().ints.emplace(std::string(key), value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    Forget(key);
    V().floats.emplace(std::string(key), value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Forget(key);
    V().strings.emplace(std::string(key), std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return V().ints.contains(key) || V().floats.contains(key) || V().strings.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) { Forget(key); }

// Clears memory only; the file on disk keeps its values until the next Save.
void PlayerPrefs::DeleteAll() { V() = {}; }

void PlayerPrefs::OpenInMemory()
{
    DeleteAll();
    S().folder.reset();
    S().lastLoad = {};
    S().saves = 0;
    S().lock.Release();
    S().writer = Writer::Undecided;
    S().readOnlyReason.clear();
    S().retired = false;
    S().retiredReason.clear();
    S().warnedReadOnly = false;
    S().toldCompact = false;
}

// This and LastLoad return references into the store, whose contents change with the next Open or
// OpenInMemory; copy what must outlast that.
const std::optional<std::filesystem::path>& PlayerPrefs::Folder() { return S().folder; }
int PlayerPrefs::SaveCount() { return S().saves; }
const PlayerPrefs::LoadReport& PlayerPrefs::LastLoad() { return S().lastLoad; }

const std::string& PlayerPrefs::ReadOnlyReason() { return S().readOnlyReason; }

std::string PlayerPrefs::WriteRefusal()
{
    if (S().retired)
        return S().retiredReason;
    if (S().writer == Writer::ReadOnly)
        return S().readOnlyReason;
    if (S().hooks.mayWrite && !S().hooks.mayWrite())
        return S().hooks.readOnlyReason;
    return {};
}

bool PlayerPrefs::Retired() { return S().retired; }

bool PlayerPrefs::SaveReplacement(PrefsValues values, const std::string& reason, std::string& error)
{
    error = WriteRefusal();
    if (!error.empty())
        return false;
    PrefsValues previous = std::exchange(V(), std::move(values));
    // The newest job of the process: a background save of the old values still waiting is superseded by it.
    bool resultIfNone = true;
    const auto job = BeginSave(resultIfNone);
    bool saved = resultIfNone;
    if (job) {
        const SaveOutcome outcome = CommitSaveJob(*job);
        saved = EndSave(job->folder, outcome);
        if (!saved)
            error = outcome.commit.error;
    } else if (!saved) {
        error = "it could not be written in " + S().folder->string() + " (the log says why)";
    }
    if (!saved) {
        V() = std::move(previous);
        return false;
    }
    S().retired = true;
    S().retiredReason = reason;
    S().warnedReadOnly = false;
    LogInfo("PlayerPrefs saved a replacement for the store; this run saves nothing more");
    return true;
}

std::string PlayerPrefs::ToJsonText()
{
    bool compact = false;
    return SaveText(compact);
}

void PlayerPrefs::Open(const std::filesystem::path& folder)
{
    OpenInMemory();
    S().folder = folder;
    if (!FileOps::Exists(folder))
        return;
    const PrefsFiles files(folder);
    LockFolder(folder);
    RemoveLeftovers(files);

    const Loaded file = LoadFile(files, files.File());
    if (file == Loaded::Yes) {
        S().lastLoad.source = LoadSource::File;
        return;
    }
    const Loaded backup = LoadFile(files, files.Backup());
    if (backup == Loaded::Yes) {
        S().lastLoad.source = LoadSource::Backup;
        LogWarning("PlayerPrefs loaded the backup " + files.Backup().string() +
                   (file == Loaded::Unreadable ? " instead" : " because " + files.File().string() + " is missing"));
        return;
    }
    if (file == Loaded::Unreadable || backup == Loaded::Unreadable)
        LogError("PlayerPrefs starts empty: neither prefs.json nor prefs.json.bak in " + folder.string() +
                 " can be read");
}

bool PlayerPrefs::Save()
{
    bool resultIfNone = true;
    const auto job = BeginSave(resultIfNone);
    if (!job)
        return resultIfNone;
    return EndSave(job->folder, CommitSaveJob(*job));
}

std::optional<PlayerPrefs::SaveJob> PlayerPrefs::BeginSave(bool& resultIfNone)
{
    resultIfNone = true;
    if (S().retired) {
        resultIfNone = RefuseReadOnly(S().retiredReason);
        return std::nullopt;
    }
    if (!S().folder)
        return std::nullopt;
    if (S().hooks.mayWrite && !S().hooks.mayWrite()) {
        resultIfNone = RefuseReadOnly(S().hooks.readOnlyReason);
        return std::nullopt;
    }
    const PrefsFiles files(*S().folder);
    if (S().writer == Writer::Undecided) {
        // The folder was missing at Open: it is made now and locked before anything is written in it.
        if (!files.MakeFolder()) {
            LogSaveFailure(*S().folder, FileOps::LastError(), {});
            resultIfNone = false;
            return std::nullopt;
        }
        LockFolder(*S().folder);
    }
    if (S().writer == Writer::ReadOnly) {
        resultIfNone = RefuseReadOnly(S().readOnlyReason);
        return std::nullopt;
    }

    bool compact = false;
    std::string text = SaveText(compact);
    if (text.size() > FileOps::maxReadBytes) {
        LogSaveFailure(*S().folder,
                       "the save would be " + std::to_string(text.size()) + " bytes, more than the " +
                           std::to_string(FileOps::maxReadBytes) + " a start reads",
                       {});
        resultIfNone = false;
        return std::nullopt;
    }
    if (compact && !S().toldCompact)
        LogWarning("PlayerPrefs writes " + files.File().string() + " without indentation: indented, it would be " +
                   "more than the " + std::to_string(FileOps::maxReadBytes) + " bytes a start reads");
    S().toldCompact = S().toldCompact || compact;
    return SaveJob{*S().folder, std::move(text), ++S().jobsBegun};
}

bool PlayerPrefs::EndSave(const std::filesystem::path& folder, const SaveOutcome& outcome)
{
    // A later job is on disk: that one counts, this one wrote nothing.
    if (outcome.superseded)
        return true;
    const auto& result = outcome.commit;
    if (!result.saved) {
        LogSaveFailure(folder, result.error, result.undoError);
        return false;
    }
    ++S().saves;
    if (S().hooks.committed)
        S().hooks.committed();
    return true;
}

void PlayerPrefs::SetSaveHooks(SaveHooks hooks)
{
    S().hooks = std::move(hooks);
    S().warnedReadOnly = false;
}

}  // namespace engine
