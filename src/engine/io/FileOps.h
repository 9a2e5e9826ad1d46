#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The few file-system calls the preference store makes, each checked, each reported in words a person can
// act on, and each passing a hook first so tests can make any single call fail (or stop the process right
// there) without needing a full disk or a broken device. Every call returns whether it worked; when one
// fails, LastError() names the call, the file and the system's reason.
class FileOps {
public:
    enum class Call {
        MakeFolder, OpenFile, Write, SyncFile, CloseFile, ReadFile, Link, Rename, Remove, SyncFolder, ListFolder, Lock
    };
    // Runs before every call. Returning 0 lets the call go ahead; returning an errno value makes the call
    // fail with that error without touching the disk.
    using FaultHook = std::function<int(Call call, const std::filesystem::path& path)>;

    static void SetFaultHook(FaultHook hook);   // an empty hook: no faults
    static std::string_view CallName(Call call);

    // Creates the folder and any missing parents; an existing folder is fine.
    static bool MakeFolders(const std::filesystem::path& folder);
    // Creates `file`, writes all of `bytes` and flushes them to the device before closing. The name must be
    // free: whatever already holds it (a file, a symbolic link to anywhere) makes the call fail with EEXIST,
    // so nothing is ever written through a name that someone else put in the folder.
    static bool CreateDurably(const std::filesystem::path& file, std::string_view bytes);
    // Creates or truncates `file` and writes all of `bytes`, every write and the close checked, but without
    // the flush to the device: for outputs a person asks for (a screenshot, a state report), which may be a
    // pipe or a terminal that cannot be flushed.
    static bool WriteWhole(const std::filesystem::path& file, std::string_view bytes);
    // Larger files count as damage: no save of this game comes near it.
    static constexpr std::size_t maxReadBytes = std::size_t{16} << 20;
    // Every byte of the file, or nothing (LastError says why; a missing file gives ENOENT in LastErrno).
    // Only a regular file of at most maxReadBytes is read; anything else fails at once.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // A second name for the same file. Where the file system has no hard links, a copy flushed to the
    // device instead. `to` must not exist (EEXIST otherwise, whatever holds the name).
    static bool LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Atomically replaces `to` (if it exists) by `from`.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes the file; a file that is already gone counts as removed.
    static bool Remove(const std::filesystem::path& file);
    // Makes the folder's entries (names created, renamed or removed) durable.
    static bool SyncFolder(const std::filesystem::path& folder);
    static bool Exists(const std::filesystem::path& path);
    // Whether both paths exist and are names of one file (hard links).
    static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
    // The names of everything in the folder, in no particular order.
    static std::optional<std::vector<std::string>> Names(const std::filesystem::path& folder);

    // Takes an exclusive lock on `file` without waiting, creating the file if needed (never through a
    // symbolic link), and writes this process's id into it for whoever finds it taken. The descriptor holds
    // the lock until ReleaseLock; the system drops it when the process ends, however it ends. Locks belong to
    // an open file, not to a process: a second TakeLock of the same file is refused even in the same process.
    // Nothing when the lock is not had: LastErrno() is EWOULDBLOCK when another open file holds it.
    static std::optional<int> TakeLock(const std::filesystem::path& file);
    static void ReleaseLock(int descriptor);

    static const std::string& LastError();
    static int LastErrno();
};

}  // namespace engine
