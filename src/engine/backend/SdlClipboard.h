#pragma once

namespace engine {

// The desktop's clipboard through SDL, offered to the game as PlatformExchange's copy and paste while it
// lives: a window run makes one after SDL's video has started, which the clipboard needs. (On X11 the text
// stays on the clipboard only as long as the game runs, unless a clipboard manager takes it over.)
class SdlClipboard {
public:
    SdlClipboard();
    ~SdlClipboard();
    SdlClipboard(const SdlClipboard&) = delete;
    SdlClipboard& operator=(const SdlClipboard&) = delete;
};

}  // namespace engine
