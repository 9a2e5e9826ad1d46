#pragma once

#include "app/Singleton.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace app {

// A loaded text asset: its name (the last part of its path) and its text.
struct TextAsset {
    std::string name;
    std::string text;
};

// Loads packaged assets by path, synchronously. Every loader logs its own fixed text when the asset is
// missing and gives nothing; the caller decides what follows.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr const char* basic_ui = "ui/";
    static constexpr const char* basic_refdata = "refdata/";
    static constexpr const char* basic_music = "Sound/";
    std::string EditorFilePath;

    // "refdata/" + name; calls `callback` with the asset, or with null when it is missing.
    void Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback) const;
    // Window templates "ui/Win_" + name.
    const nlohmann::json* Load_UI(std::string_view name) const;
    // UI templates "ui/Prefab/" + name.
    const nlohmann::json* Load_UIPrefab(std::string_view name) const;
    // Scene templates "Prefab/" + name.
    const nlohmann::json* Load_Prefab(std::string_view name) const;
    // The sprite "Atlas/{pack}/{name}" (a .png).
    const engine::Sprite* Load_UISprite(std::string_view pack, std::string_view name) const;
    // The sound file "Sound/" + name (.ogg or .wav).
    std::optional<std::filesystem::path> Load_Music(std::string_view name) const;
    // Replaces the loaded scene by the template "Scenes/" + name; objects that survive scene changes stay.
    void Load_Scene(std::string_view name) const;
};

}  // namespace app
