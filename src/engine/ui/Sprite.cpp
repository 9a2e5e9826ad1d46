/*
 * Finds sprite images and reads their pixel size from the PNG header without decoding the picture.
 * Results, misses included, go into one cache shared by all callers and keyed by the asset path.
 * Load hands out pointers into that cache, so they are valid only until ClearCache.
 */
#include "engine/ui/Sprite.h"

#include "engine/io/Assets.h"

#include <array>
#include <fstream>
#include <map>
#include <optional>

namespace engine {

namespace {

std::map<std::string, std::optional<Sprite>, std::less<>>& Cache()
{
    static std::map<std::string, std::optional<Sprite>, std::less<>> sprites;
    return sprites;
}

std::uint32_t BigEndian(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// A PNG's size from its header chunk, which always comes first.
std::optional<Vec2> PngSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Covers the 8-byte signature, the first chunk's 4-byte length and 4-byte type, then width and
    // height at offsets 16 and 20.
    std::array<char, 24> header{};
    if (!in.read(header.data(), header.size()))
        return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> bytes{};
    // Plain char may be signed, which would make 0x89 negative and fail the signature comparison.
    for (size_t i = 0; i < header.size(); ++i)
        bytes[i] = static_cast<unsigned char>(header[i]);
    for (size_t i = 0; i < signature.size(); ++i)
        if (bytes[i] != signature[i])
            return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return std::nullopt;
    return Vec2{static_cast<float>(BigEndian(&bytes[16])), static_cast<float>(BigEndian(&bytes[20]))};
}

}  // namespace

const Sprite* Sprite::Load(std::string_view atlas, std::string_view name)
{
    const std::string path = "Atlas/" + std::string(atlas) + "/" + std::string(name);
    auto& cache = Cache();
    // An entry holding no sprite is a remembered miss, so the disk is not searched again.
    if (const auto it = cache.find(path); it != cache.end())
        return it->second ? &*it->second : nullptr;
    std::optional<Sprite> sprite;
    if (const auto file = Assets::Locate(path, ".png"))
        if (const auto size = PngSize(*file))
            sprite = Sprite{std::string(atlas), std::string(name), *size, *file};
    // Map entries keep their address when others are added, so earlier pointers survive this
    // insert.
    const auto& stored = cache.emplace(path, std::move(sprite)).first->second;
    return stored ? &*stored : nullptr;
}

void Sprite::ClearCache() { Cache().clear(); }

}  // namespace engine
