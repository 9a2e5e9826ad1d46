#include "engine/io/FileOps.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

struct OpsState {
    FileOps::FaultHook hook;
};

OpsState& State()
{
    static OpsState state;
    return state;
}

// Per thread: a save written on a thread of its own reports its failure there, and the main thread's stays its own.
struct LastFailure {
    std::string lastError;
    int lastErrno = 0;
};

LastFailure& Failure()
{
    thread_local LastFailure failure;
    return failure;
}

bool Fail(FileOps::Call call, const std::string& what, int error)
{
    Failure().lastErrno = error;
    Failure().lastError = std::string(FileOps::CallName(call)) + " " + what + ": " + std::generic_category().message(error);
    return false;
}

bool Fail(FileOps::Call call, const std::filesystem::path& path, int error) { return Fail(call, path.string(), error); }

// A failure the system has no words for: `reason` is the text, `error` the errno value callers see.
bool FailBecause(FileOps::Call call, const std::filesystem::path& path, const std::string& reason, int error)
{
    Failure().lastErrno = error;
    Failure().lastError = std::string(FileOps::CallName(call)) + " " + path.string() + ": " + reason;
    return false;
}

std::string FromTo(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return from.string() + " to " + to.string();
}

// The hook's verdict on the call about to be made: 0 to go ahead, else the error to fail with.
int InjectedError(FileOps::Call call, const std::filesystem::path& path)
{
    return State().hook ? State().hook(call, path) : 0;
}

// File systems without hard links answer link() with one of these; anything else is a real failure.
bool MeansNoHardLinks(int error)
{
    return error == EPERM || error == EMLINK || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP ||
           error == ENOSYS;
}

// Written a page at a time: a short write is carried on, and a stop between two writes leaves the kind of
// half-written file a crash leaves.
constexpr size_t writeChunk = 4096;

bool WriteAll(int fd, const std::filesystem::path& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        if (const int injected = InjectedError(FileOps::Call::Write, file))
            return Fail(FileOps::Call::Write, file, injected);
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), writeChunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(FileOps::Call::Write, file, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// close() can report a late write error (network and some FUSE file systems do).
bool CloseChecked(int fd, const std::filesystem::path& file)
{
    if (const int injected = InjectedError(FileOps::Call::CloseFile, file)) {
        ::close(fd);
        return Fail(FileOps::Call::CloseFile, file, injected);
    }
    if (::close(fd) != 0)
        return Fail(FileOps::Call::CloseFile, file, errno);
    return true;
}

bool SyncDescriptor(int fd, FileOps::Call call, const std::filesystem::path& path)
{
    if (const int injected = InjectedError(call, path))
        return Fail(call, path, injected);
    if (::fsync(fd) != 0)
        return Fail(call, path, errno);
    return true;
}

// Only a regular file is read (a device or a FIFO could flood or hold the game), and never more than
// FileOps::maxReadBytes, however the file changes while it is read.
std::optional<std::string> ReadRegularFile(int fd, const std::filesystem::path& file)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Fail(FileOps::Call::ReadFile, file, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        FailBecause(FileOps::Call::ReadFile, file, "not a regular file", EINVAL);
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        FailBecause(FileOps::Call::ReadFile, file,
                    "larger than " + std::to_string(FileOps::maxReadBytes >> 20) + " MB", EFBIG);
        return std::nullopt;
    };
    if (info.st_size > static_cast<off_t>(FileOps::maxReadBytes))
        return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(FileOps::Call::ReadFile, file, errno);
            return std::nullopt;
        }
        if (bytes.size() + static_cast<size_t>(got) > FileOps::maxReadBytes)
            return tooLarge();
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// The lock is the flock itself; the id in the file only lets a refused copy name the holder, so a failure to
// write it is no failure to lock.
bool WriteHolder(int fd)
{
    const std::string holder = std::to_string(::getpid()) + "\n";
    return ::ftruncate(fd, 0) == 0 &&
           ::pwrite(fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
}

}  // namespace

void FileOps::SetFaultHook(FaultHook hook) { State().hook = std::move(hook); }

std::string_view FileOps::CallName(Call call)
{
    switch (call) {
    case Call::MakeFolder: return "create folder";
    case Call::OpenFile: return "open";
    case Call::Write: return "write";
    case Call::SyncFile: return "fsync";
    case Call::CloseFile: return "close";
    case Call::ReadFile: return "read";
    case Call::Link: return "link";
    case Call::Rename: return "rename";
    case Call::Remove: return "remove";
    case Call::SyncFolder: return "fsync folder";
    case Call::ListFolder: return "list folder";
    case Call::Lock: return "lock";
    }
    return "?";
}

bool FileOps::MakeFolders(const std::filesystem::path& folder)
{
    if (const int injected = InjectedError(Call::MakeFolder, folder))
        return Fail(Call::MakeFolder, folder, injected);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Fail(Call::MakeFolder, folder, ec.value());
    if (!std::filesystem::is_directory(folder, ec))
        return Fail(Call::MakeFolder, folder, ENOTDIR);
    return true;
}

bool FileOps::CreateDurably(const std::filesystem::path& file, std::string_view bytes)
{
    if (const int injected = InjectedError(Call::OpenFile, file))
        return Fail(Call::OpenFile, file, injected);
    // O_EXCL refuses a name that is taken, a dangling symbolic link included; O_NOFOLLOW says so twice.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(Call::OpenFile, file, errno);
    const bool written = WriteAll(fd, file, bytes) && SyncDescriptor(fd, Call::SyncFile, file);
    if (!written) {
        ::close(fd);
        return false;
    }
    return CloseChecked(fd, file);
}

bool FileOps::WriteWhole(const std::filesystem::path& file, std::string_view bytes)
{
    if (const int injected = InjectedError(Call::OpenFile, file))
        return Fail(Call::OpenFile, file, injected);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(Call::OpenFile, file, errno);
    if (!WriteAll(fd, file, bytes)) {
        ::close(fd);
        return false;
    }
    return CloseChecked(fd, file);
}

std::optional<std::string> FileOps::Read(const std::filesystem::path& file)
{
    if (const int injected = InjectedError(Call::ReadFile, file)) {
        Fail(Call::ReadFile, file, injected);
        return std::nullopt;
    }
    // Non-blocking, so a FIFO in the file's place cannot hold the game at open(); it is refused below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(Call::ReadFile, file, errno);
        return std::nullopt;
    }
    auto bytes = ReadRegularFile(fd, file);
    ::close(fd);
    return bytes;
}

bool FileOps::LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to)
{
    int error = InjectedError(Call::Link, from);
    if (error == 0 && ::link(from.c_str(), to.c_str()) != 0)
        error = errno;
    if (error == 0)
        return true;
    if (!MeansNoHardLinks(error))
        return Fail(Call::Link, FromTo(from, to), error);
    const auto bytes = Read(from);
    return bytes && CreateDurably(to, *bytes);
}

bool FileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (const int injected = InjectedError(Call::Rename, from))
        return Fail(Call::Rename, FromTo(from, to), injected);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail(Call::Rename, FromTo(from, to), errno);
    return true;
}

bool FileOps::Remove(const std::filesystem::path& file)
{
    if (const int injected = InjectedError(Call::Remove, file))
        return Fail(Call::Remove, file, injected);
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        return Fail(Call::Remove, file, errno);
    return true;
}

bool FileOps::SyncFolder(const std::filesystem::path& folder)
{
    if (const int injected = InjectedError(Call::SyncFolder, folder))
        return Fail(Call::SyncFolder, folder, injected);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail(Call::SyncFolder, folder, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // A file system that cannot flush a folder (EINVAL) keeps its entries some other way: not a failure.
    if (result != 0 && error != EINVAL && error != ENOTSUP)
        return Fail(Call::SyncFolder, folder, error);
    return true;
}

bool FileOps::Exists(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool FileOps::SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    struct stat infoA {}, infoB {};
    return ::lstat(a.c_str(), &infoA) == 0 && ::lstat(b.c_str(), &infoB) == 0 && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

std::optional<std::vector<std::string>> FileOps::Names(const std::filesystem::path& folder)
{
    if (const int injected = InjectedError(Call::ListFolder, folder)) {
        Fail(Call::ListFolder, folder, injected);
        return std::nullopt;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        Fail(Call::ListFolder, folder, errno);
        return std::nullopt;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        Fail(Call::ListFolder, folder, error);
        return std::nullopt;
    }
    return names;
}

std::optional<int> FileOps::TakeLock(const std::filesystem::path& file)
{
    if (const int injected = InjectedError(Call::Lock, file)) {
        Fail(Call::Lock, file, injected);
        return std::nullopt;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(Call::Lock, file, errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(Call::Lock, file, error == EAGAIN ? EWOULDBLOCK : error);
        return std::nullopt;
    }
    WriteHolder(fd);
    return fd;
}

void FileOps::ReleaseLock(int descriptor) { ::close(descriptor); }

const std::string& FileOps::LastError() { return Failure().lastError; }
int FileOps::LastErrno() { return Failure().lastErrno; }

}  // namespace engine
