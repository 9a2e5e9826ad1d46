/*
 * Loads sprite images into GL textures on demand and keeps them by atlas and sprite name until
 * Clear. Get answers from the map and reads the file on a miss; Upload creates the GL object, for
 * sprites and for callers with pixels of their own. Clear deletes what the map holds, while a
 * texture made by calling Upload directly stays with its caller. Loading and deleting need a
 * current GL context, so the cache has to be destroyed before the context.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/render/MipChain.h"
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <cstdint>

namespace engine {

namespace {

TextureCache::Texture LoadSpriteTexture(std::string_view atlas, std::string_view name)
{
    const Sprite* sprite = Sprite::Load(atlas, name);
    if (!sprite)
        return {};
    // Read as every asset is, bounded (FileOps::maxReadBytes fits an int), then decoded from memory.
    const auto bytes = FileOps::Read(sprite->file);
    int width = 0, height = 0, channels = 0;
    // Stays null when the read fails, so a failed read and a failed decode share one warning.
    unsigned char* pixels = nullptr;
    // The final 4 makes the decoder return RGBA whatever the file holds, which is the layout
    // Upload expects.
    if (bytes)
        pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()),
                                       &width, &height, &channels, 4);
    if (!pixels) {
        LogWarning("Could not read the sprite image " + sprite->file.string() + "; drawing a plain quad");
        return {};
    }
    const TextureCache::Texture texture{TextureCache::Upload(pixels, width, height), width, height};
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

TextureCache::~TextureCache() { Clear(); }

TextureCache::Texture TextureCache::Get(std::string_view atlas, std::string_view sprite)
{
    auto set = textures.find(atlas);
    if (set == textures.end())
        set = textures.emplace(std::string(atlas), std::map<std::string, Texture, std::less<>>{}).first;
    if (const auto it = set->second.find(sprite); it != set->second.end())
        return it->second;
    const Texture texture = LoadSpriteTexture(atlas, sprite);
    // Stored even when the id is 0, so a missing sprite is not searched for again until Clear.
    set->second.emplace(std::string(sprite), texture);
    return texture;
}

// Ids that Get handed out earlier are dead after this call.
void TextureCache::Clear()
{
    for (auto& [atlas, sprites] : textures)
        for (auto& [name, texture] : sprites)
            if (texture.id)
                glDeleteTextures(1, &texture.id);
    textures.clear();
}

GLuint TextureCache::Upload(const unsigned char* rgba, int width, int height, bool mipmaps)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The texture stays bound on return; UiPass::Init relies on that to change the white texel's
    // filters.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Levels made here rather than by glGenerateMipmap, which a software driver runs through shaders it
    // first has to compile.
    if (mipmaps && rgba) {
        GLint level = 1;
        for (const MipLevel& mip : BuildMipChain(rgba, width, height))
            glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         mip.rgba.data());
    }
    // A mipmap filter on a texture with just its base level would leave it incomplete, and it
    // would not sample its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps && rgba ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint TextureCache::UploadWhite()
{
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return Upload(white, 1, 1);
}

}  // namespace engine
