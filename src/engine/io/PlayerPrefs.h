#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: int, float and string values by key, kept in memory and written to disk
// only by Save. On disk it is one file, `prefs.json` in the save folder:
//   {"int": {...}, "float": {...}, "string": {...}}
// A save is durable before it returns: a fresh temporary file (every write checked), flushed to the device,
// the previous file kept as `prefs.json.bak`, the temporary renamed into place, the folder flushed. When any
// step fails, the old file stays as it was, the temporary is removed, the error is logged, memory is
// unchanged, and the next Save tries again. Without a save folder the store lives in memory only.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Points the store at a save folder and loads it (see the .cpp for what happens to unreadable files).
    static void Open(const std::filesystem::path& folder);
    // Forgets the folder and every value: a store in memory only.
    static void OpenInMemory();
    static const std::optional<std::filesystem::path>& Folder();
    // Returns whether the values reached the disk (true in memory-only mode, where there is nothing to do).
    static bool Save();
    static int SaveCount();   // successful saves to disk since Open

    // The values in the file format above, for tools and the headless driver's state.
    static std::string ToJsonText();
};

}  // namespace engine
