#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The one writer of a save folder: an exclusive lock on the file "prefs.lock" in it, taken without waiting and
// held until Release (or the end of the process: the system drops the lock however its holder ends, so a crash
// never leaves a folder locked). The file itself stays; only the lock on it counts. A second FolderLock on the
// same folder is refused even inside one process, which is how tests stand in for a second copy of the game.
class FolderLock {
public:
    static constexpr const char* FILE_NAME = "prefs.lock";
    enum class Outcome { Taken, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder`, which must exist. Otherwise `why` says who holds it (HeldElsewhere: another
    // copy of the game, named by its process id when the holder wrote it) or what failed (Failed: a file
    // system without locks, a folder that cannot be written, a symbolic link planted as the lock file).
    Outcome Take(const std::filesystem::path& folder, std::string& why);
    void Release();
    bool Held() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

}  // namespace engine
