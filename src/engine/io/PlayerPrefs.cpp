#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/PrefsFiles.h"
#include "engine/io/PrefsText.h"
#include "engine/io/SaveWriter.h"

namespace engine {

namespace {

struct Store {
    PrefsValues values;
    std::optional<std::filesystem::path> folder;
    PlayerPrefs::LoadReport lastLoad;
    int saves = 0;
    PlayerPrefs::SaveHooks hooks;
    bool warnedReadOnly = false;
    std::uint64_t jobsBegun = 0;   // never reset: a job's order must outlast an Open
};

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
    std::string error;
    const auto copy = files.CopyAside(file, bytes, error);
    if (!copy) {
        LogWarning("PlayerPrefs could not keep a copy of " + file.string() + " as it was (" + error + ")");
        return;
    }
    S().lastLoad.partialCopy = *copy;
    LogWarning("PlayerPrefs keeps " + file.string() + " as it was in " + copy->string());
}

// Loads `file` if it reads; an unreadable one is moved aside before anything can write over it.
bool LoadFile(const PrefsFiles& files, const std::filesystem::path& file)
{
    if (!FileOps::Exists(file))
        return false;
    std::string reason;
    std::vector<std::string> leftOut;
    std::optional<PrefsValues> values;
    const auto bytes = FileOps::Read(file);
    if (bytes)
        values = PrefsText::Parse(*bytes, reason, leftOut);
    else
        reason = FileOps::LastError();
    if (values) {
        V() = std::move(*values);
        for (const auto& line : leftOut)
            LogWarning("PlayerPrefs: in " + file.string() + " the " + line + "; that value is left out");
        if (!leftOut.empty())
            KeepPartialCopy(files, file, *bytes);
        S().lastLoad.leftOut = std::move(leftOut);
        return true;
    }
    std::string error;
    if (const auto aside = files.KeepAside(file, error)) {
        S().lastLoad.keptAside.push_back(*aside);
        LogError("PlayerPrefs cannot read " + file.string() + " (" + reason + "); the file is kept as " +
                 aside->string());
    } else {
        LogError("PlayerPrefs cannot read " + file.string() + " (" + reason + ") and could not move it aside (" +
                 error + ")");
    }
    return false;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read(V().ints, key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read(V().floats, key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return Read(V().strings, key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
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

void PlayerPrefs::DeleteAll() { V() = {}; }

void PlayerPrefs::OpenInMemory()
{
    DeleteAll();
    S().folder.reset();
    S().lastLoad = {};
    S().saves = 0;
}

const std::optional<std::filesystem::path>& PlayerPrefs::Folder() { return S().folder; }
int PlayerPrefs::SaveCount() { return S().saves; }
const PlayerPrefs::LoadReport& PlayerPrefs::LastLoad() { return S().lastLoad; }

std::string PlayerPrefs::ToJsonText() { return PrefsText::Format(V()); }

void PlayerPrefs::Open(const std::filesystem::path& folder)
{
    OpenInMemory();
    S().folder = folder;
    if (!FileOps::Exists(folder))
        return;
    const PrefsFiles files(folder);
    S().lastLoad.removedLeftovers = files.RemoveLeftovers();
    for (const auto& removed : S().lastLoad.removedLeftovers)
        LogInfo("PlayerPrefs removed " + removed.string() + ", left by an interrupted save");

    if (LoadFile(files, files.File())) {
        S().lastLoad.source = LoadSource::File;
        return;
    }
    const bool fileKeptAside = !S().lastLoad.keptAside.empty();
    if (LoadFile(files, files.Backup())) {
        S().lastLoad.source = LoadSource::Backup;
        LogWarning("PlayerPrefs loaded the backup " + files.Backup().string() +
                   (fileKeptAside ? " instead" : " because " + files.File().string() + " is missing"));
        return;
    }
    if (!S().lastLoad.keptAside.empty())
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
    if (!S().folder)
        return std::nullopt;
    if (S().hooks.mayWrite && !S().hooks.mayWrite()) {
        if (!S().warnedReadOnly)
            LogWarning("PlayerPrefs did not save: " + S().hooks.readOnlyReason);
        S().warnedReadOnly = true;
        resultIfNone = false;
        return std::nullopt;
    }
    return SaveJob{*S().folder, ToJsonText(), ++S().jobsBegun};
}

bool PlayerPrefs::EndSave(const std::filesystem::path& folder, const SaveOutcome& outcome)
{
    // A later job is on disk: that one counts, this one wrote nothing.
    if (outcome.superseded)
        return true;
    const auto& result = outcome.commit;
    if (!result.saved) {
        const std::string failure = "PlayerPrefs could not save in the folder " + folder.string() + " (" +
                                    result.error + ")";
        if (result.undoError.empty())
            LogError(failure + "; prefs.json there is unchanged and the next save tries again");
        else
            LogError(failure + " nor undo the steps before it (" + result.undoError +
                     "); prefs.json holds either the previous save or this one, and the next save tries again");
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
