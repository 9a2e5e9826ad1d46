/*
 * Builds asset paths from short names and fixed folder prefixes, asks the engine's loaders for
 * them and logs an error when nothing is found. Failure reaches the caller as a null pointer or an
 * empty optional, except in Load_Scene, which only logs it.
 */
#include "app/LocalAssetMgr.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/Template.h"
#include "engine/ui/Sprite.h"

namespace app {

namespace {

// `failure` is the start of the message and the path is appended directly, so it must end with a
// space.
const nlohmann::json* LoadTemplate(const std::string& path, std::string_view failure)
{
    const nlohmann::json* node = engine::Assets::LoadJson(path);
    if (!node)
        engine::LogError(std::string(failure) + path);
    return node;
}

}  // namespace

void LocalAssetMgr::Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback) const
{
    const std::string path = std::string(basic_refdata) + std::string(name);
    // Lives only until this function returns, so the callback must copy what it wants to keep from
    // the pointer it gets.
    std::optional<TextAsset> asset;
    if (auto text = engine::Assets::LoadText(path)) {
        // The prefix ends in a slash, so one is always found: "refdata/shop/prices" gives the
        // asset name "prices".
        const auto slash = path.rfind('/');
        asset = TextAsset{path.substr(slash + 1), std::move(*text)};
    } else {
        engine::LogError("Failed Load_RefData from " + path);
    }
    if (callback)
        callback(asset ? &*asset : nullptr);
}

const nlohmann::json* LocalAssetMgr::Load_UI(std::string_view name) const
{
    return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

const nlohmann::json* LocalAssetMgr::Load_UIPrefab(std::string_view name) const
{
    return LoadTemplate(std::string(basic_ui) + "Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

const nlohmann::json* LocalAssetMgr::Load_Prefab(std::string_view name) const
{
    // The scene loader shares the UI loader's failure text.
    return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

const engine::Sprite* LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) const
{
    const engine::Sprite* sprite = engine::Sprite::Load(pack, name);
    if (!sprite)
        engine::LogError("Load_UISprite: sprite = Atlas/" + std::string(pack) + "/" + std::string(name) + ", failed!");
    return sprite;
}

std::optional<std::filesystem::path> LocalAssetMgr::Load_Music(std::string_view name) const
{
    const std::string path = std::string(basic_music) + std::string(name);
    // The order matters when both files exist: the .ogg is returned.
    for (const char* extension : {".ogg", ".wav"})
        if (auto file = engine::Assets::Locate(path, extension))
            return file;
    engine::LogError("Failed Load_Music from " + path);
    return std::nullopt;
}

void LocalAssetMgr::Load_Scene(std::string_view name) const
{
    // Logged on every call, including those that succeed.
    engine::LogWarning("Load_Scene : " + std::string(name));
    const std::string path = "Scenes/" + std::string(name);
    // Checked before anything is unloaded, so a missing scene file leaves the current scene in
    // place.
    if (!engine::Assets::LoadJson(path)) {
        engine::LogError("Failed Load_Scene from " + path);
        return;
    }
    engine::World::Current().UnloadScene();
    // A scene file lists its roots ({"roots": [...]}); made as one template it would be a single empty object.
    engine::Template::LoadScene(path);
}

}  // namespace app
