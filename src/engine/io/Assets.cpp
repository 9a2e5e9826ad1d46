#include "engine/io/Assets.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

struct AssetState {
    std::filesystem::path root = "assets";
    std::map<std::string, nlohmann::json, std::less<>> json;
    std::map<std::string, bool, std::less<>> missingJson;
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

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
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
    return ReadFile(*file);
}

const nlohmann::json* Assets::LoadJson(std::string_view path)
{
    AssetState& s = State();
    if (const auto it = s.json.find(path); it != s.json.end())
        return &it->second;
    if (s.missingJson.contains(path))
        return nullptr;
    const auto file = Locate(path, ".json");
    const auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        s.missingJson.emplace(std::string(path), true);
        return nullptr;
    }
    Json::Failure failure;
    auto parsed = Json::Parse(*text, failure);
    if (!parsed) {
        // The parser reports a byte offset; turn it into the line a person looks for.
        const size_t offset = std::min<size_t>(failure.byte, text->size());
        const auto line = 1 + std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        LogError("Corrupt template " + file->string() + " at line " + std::to_string(line) + ": " + failure.reason);
        s.missingJson.emplace(std::string(path), true);
        return nullptr;
    }
    auto [it, inserted] = s.json.emplace(std::string(path), std::move(*parsed));
    return &it->second;
}

void Assets::ClearCache()
{
    State().json.clear();
    State().missingJson.clear();
}

}  // namespace engine
