#pragma once

#include "engine/render/Gl.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

// GPU textures of UI sprites by atlas and sprite name, loaded from the sprite's PNG on first use and kept.
// A sprite that is missing or unreadable gives 0 (looked for once), and the image draws as a plain quad.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    struct Texture {
        GLuint id = 0;
        int width = 0;    // texels of the base level
        int height = 0;
    };
    Texture Get(std::string_view atlas, std::string_view sprite);
    void Clear();

    // A texture of `rgba` pixels, with its mipmaps built once here unless `mipmaps` is false (a texture that is
    // updated later and drawn at about its size, such as the glyph atlas, samples its base level only).
    // Null `rgba` makes the storage alone, to be filled later; it has no mipmaps.
    static GLuint Upload(const unsigned char* rgba, int width, int height, bool mipmaps = true);
    // One opaque white texel, for quads drawn in their colour alone; the caller owns the texture.
    static GLuint UploadWhite();

private:
    std::map<std::string, std::map<std::string, Texture, std::less<>>, std::less<>> textures;
};

}  // namespace engine
