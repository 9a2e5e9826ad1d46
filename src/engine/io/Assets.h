#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Everything the game loads comes from one folder, by path without extension ("refdata/units",
// "ui/Win_MainWindow"). Text assets end in .txt, templates in .json, sprites in .png. A missing asset gives
// nothing and logs nothing: the caller logs in its own words. Files are read as saves are (FileOps::Read):
// only regular files, at most FileOps::maxReadBytes; one that is there but cannot be read gives nothing
// after an error saying why. Loaded templates are parsed once and kept.
class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The folder to use when none is given: next to the executable, else the source tree's assets.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);

    static std::optional<std::string> LoadText(std::string_view path);
    // A parsed JSON template, or null when missing or corrupt (a corrupt file logs one error with its line).
    static const nlohmann::json* LoadJson(std::string_view path);
    // Reads the JSON asset `path` as it is now and parses it on a thread of its own while the caller gets on
    // with other work (opening a window). The thread touches only the text and its own tree; the first
    // LoadJson of `path` waits for it and takes the tree, logging what a plain load would, when it would.
    // SetRoot and ClearCache wait for the thread and drop what it read. One preload at a time: a second
    // replaces a first that nobody took.
    static void Preload(std::string_view path);
    static std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension);
    static void ClearCache();
};

}  // namespace engine
