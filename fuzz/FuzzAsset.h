#pragma once

#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace fuzz {

// The world an asset target plays its input in, made current, with the log kept off stderr.
inline std::unique_ptr<engine::World> QuietWorld()
{
    engine::Log::SetStderrEnabled(false);
    auto world = std::make_unique<engine::World>();
    world->MakeCurrent();
    return world;
}

// The input read as one asset by `Asset::FromJson(json, asset, error)`, as an asset file arrives: nothing when
// the bytes are no JSON or the reader refuses them, and a refusal must say why (`unexplained` names the fault).
template <class Asset>
std::optional<Asset> ReadAsset(const std::uint8_t* data, std::size_t size, const char* unexplained)
{
    engine::Json::Failure failure;
    const auto json = engine::Json::Parse(Text(data, size), failure);
    if (!json)
        return std::nullopt;
    Asset asset;
    std::string error;
    if (!Asset::FromJson(*json, asset, error)) {
        if (error.empty())
            Broken(unexplained);
        return std::nullopt;
    }
    return asset;
}

}  // namespace fuzz
