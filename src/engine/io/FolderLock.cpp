/*
 * Turns the descriptor from FileOps::TakeLock into a lock that one object owns, and a refusal into
 * a sentence for the player. Take drops any earlier lock first.
 */
#include "engine/io/FolderLock.h"

#include "engine/io/FileOps.h"

#include <cerrno>
#include <charconv>

namespace engine {

namespace {

// The holder's process id as it wrote it, or nothing while it has not (yet) or could not.
std::string Holder(const std::filesystem::path& lockFile)
{
    const auto text = FileOps::Read(lockFile);
    long pid = 0;
    if (!text || text->empty())
        return {};
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), pid);
    // The id must be positive and end the text or its line: "412\n" gives " (process 412)", "412x"
    // gives nothing.
    if (error != std::errc() || pid <= 0 || (end != text->data() + text->size() && *end != '\n'))
        return {};
    return " (process " + std::to_string(pid) + ")";
}

}  // namespace

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::string& why)
{
    Release();
    const auto file = folder / FILE_NAME;
    if (const auto fd = FileOps::TakeLock(file)) {
        descriptor = *fd;
        return Outcome::Taken;
    }
    // Tested before Holder runs, whose read of the lock file can set an error of its own.
    if (FileOps::LastErrno() != EWOULDBLOCK) {
        why = FileOps::LastError();
        return Outcome::Failed;
    }
    why = "another copy of the game" + Holder(file) + " is using the save folder " + folder.string();
    return Outcome::HeldElsewhere;
}

void FolderLock::Release()
{
    if (descriptor < 0)
        return;
    FileOps::ReleaseLock(descriptor);
    // Makes a second Release, such as the destructor's, do nothing.
    descriptor = -1;
}

}  // namespace engine
