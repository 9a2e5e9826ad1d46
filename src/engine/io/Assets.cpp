#include "engine/io/Assets.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/io/Json.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace engine {

namespace {

// A JSON file as read and parsed, before it is kept or logged.
struct JsonRead {
    std::optional<std::filesystem::path> file;
    std::optional<std::string> text;
    std::optional<nlohmann::json> tree;
    Json::Failure failure;
    std::string unreadable;   // why a file that is there could not be read
};

// A preload: the file read at once, its tree filled in by the thread, which the main thread reads only after
// joining.
struct Preloading {
    std::string path;
    JsonRead read;
    std::thread worker;

    ~Preloading() { Join(); }
    void Join()
    {
        if (worker.joinable())
            worker.join();
    }
};

struct AssetState {
    std::filesystem::path root = "assets";
    std::map<std::string, nlohmann::json, std::less<>> json;
    std::map<std::string, bool, std::less<>> missingJson;
    std::unique_ptr<Preloading> preload;
};

AssetState& State()
{
    static AssetState state;
    return state;
}

// Asset paths come from game data; a path that climbs out of the assets folder is no asset.
bool IsSafeRelative(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

// Through the save's reader: only a regular file, and never more than FileOps::maxReadBytes (a template is a
// few hundred kilobytes), so a huge or special file in the assets folder costs an error, not the memory or
// the game. `unreadable` says why a file that is there could not be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& unreadable)
{
    auto bytes = FileOps::Read(file);
    if (!bytes)
        unreadable = FileOps::LastError();
    return bytes;
}

void LogUnreadable(const std::string& unreadable) { LogError("Asset not read: " + unreadable); }

void ReadAndParse(JsonRead& read)
{
    read.text = read.file ? ReadFile(*read.file, read.unreadable) : std::nullopt;
    if (read.text)
        read.tree = Json::Parse(*read.text, read.failure);
}

// Keeps what was read under `path`, as missing when it could not be read or parsed (the parser reports a byte
// offset; the error names the line a person looks for).
const nlohmann::json* Keep(std::string_view path, JsonRead& read)
{
    AssetState& s = State();
    if (!read.text) {
        if (!read.unreadable.empty())
            LogUnreadable(read.unreadable);
        s.missingJson.emplace(std::string(path), true);
        return nullptr;
    }
    if (!read.tree) {
        const std::string& text = *read.text;
        const size_t offset = std::min<size_t>(read.failure.byte, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        LogError("Corrupt template " + read.file->string() + " at line " + std::to_string(line) + ": " +
                 read.failure.reason);
        s.missingJson.emplace(std::string(path), true);
        return nullptr;
    }
    auto [it, inserted] = s.json.emplace(std::string(path), std::move(*read.tree));
    return &it->second;
}

void FinishPreload()
{
    if (State().preload)
        State().preload->Join();
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root)
{
    State().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Assets::Root() { return State().root; }

std::filesystem::path Assets::DefaultRoot(const std::filesystem::path& executable)
{
    std::error_code ec;
    const auto beside = executable.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec))
        return beside;
#ifdef YOLK_SOURCE_ASSETS
    return YOLK_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

std::optional<std::filesystem::path> Assets::Locate(std::string_view path, std::string_view extension)
{
    if (!IsSafeRelative(path))
        return std::nullopt;
    std::error_code ec;
    auto file = State().root / std::filesystem::path(std::string(path) + std::string(extension));
    if (std::filesystem::is_regular_file(file, ec))
        return file;
    file = State().root / std::filesystem::path(std::string(path));
    if (!extension.empty() && std::filesystem::is_regular_file(file, ec))
        return file;
    return std::nullopt;
}

std::optional<std::string> Assets::LoadText(std::string_view path)
{
    const auto file = Locate(path, ".txt");
    if (!file)
        return std::nullopt;
    std::string unreadable;
    auto text = ReadFile(*file, unreadable);
    if (!text)
        LogUnreadable(unreadable);
    return text;
}

const nlohmann::json* Assets::LoadJson(std::string_view path)
{
    AssetState& s = State();
    if (const auto it = s.json.find(path); it != s.json.end())
        return &it->second;
    if (s.missingJson.contains(path))
        return nullptr;
    if (s.preload && s.preload->path == path) {
        s.preload->Join();
        const std::unique_ptr<Preloading> taken = std::move(s.preload);
        return Keep(path, taken->read);
    }
    JsonRead read;
    read.file = Locate(path, ".json");
    ReadAndParse(read);
    return Keep(path, read);
}

void Assets::Preload(std::string_view path)
{
    AssetState& s = State();
    FinishPreload();
    s.preload.reset();
    if (s.json.contains(path) || s.missingJson.contains(path))
        return;
    auto preload = std::make_unique<Preloading>();
    preload->path = std::string(path);
    JsonRead& read = preload->read;
    read.file = Locate(path, ".json");
    // Reading the file takes a fraction of a millisecond; the parse is what is worth a thread.
    read.text = read.file ? ReadFile(*read.file, read.unreadable) : std::nullopt;
    if (read.text) {
        try {
            preload->worker = std::thread([&read] { read.tree = Json::Parse(*read.text, read.failure); });
        } catch (const std::system_error&) {
            read.tree = Json::Parse(*read.text, read.failure);   // no thread to be had: parse it here
        }
    }
    s.preload = std::move(preload);
}

void Assets::ClearCache()
{
    FinishPreload();
    State().preload.reset();
    State().json.clear();
    State().missingJson.clear();
}

}  // namespace engine
