#pragma once

#include "engine/core/Log.h"
#include "engine/io/Assets.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A JSON asset parsed once into an object of its own kind (a clip, a controller, a particle preset) and kept
// for the process. `parse(json, T&, error)` fills the object or says what is wrong. A missing or malformed
// asset logs one error naming `kind` and the path, and gives null from then on.
template <class T, class Parse>
const T* LoadParsedAsset(std::string_view path, std::string_view kind, Parse parse)
{
    static std::map<std::string, std::unique_ptr<T>, std::less<>> loaded;
    if (const auto it = loaded.find(path); it != loaded.end())
        return it->second.get();
    std::unique_ptr<T> asset;
    if (const nlohmann::json* json = Assets::LoadJson(path)) {
        asset = std::make_unique<T>();
        std::string error;
        if (!parse(*json, *asset, error)) {
            LogError(std::string(kind) + " " + std::string(path) + " is malformed: " + error);
            asset.reset();
        }
    } else {
        LogError(std::string(kind) + " " + std::string(path) + " not found below the assets folder");
    }
    const T* result = asset.get();
    loaded.emplace(std::string(path), std::move(asset));
    return result;
}

}  // namespace engine
