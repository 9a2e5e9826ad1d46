#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A UI sprite: the image "Atlas/<atlas>/<name>.png" below the assets folder and its native size in pixels.
// Loaded sprites are kept; a missing or unreadable one is looked for once.
struct Sprite {
    std::string atlas;
    std::string name;
    Vec2 size;
    std::filesystem::path file;

    // Null (nothing logged) when the image is missing or is not a PNG.
    static const Sprite* Load(std::string_view atlas, std::string_view name);
    static void ClearCache();
};

}  // namespace engine
