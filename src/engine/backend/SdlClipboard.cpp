/*
 * Lends SDL's clipboard to the game by filling PlatformExchange's copy and paste slots while the
 * object lives and clearing them when it goes.
 */
#include "engine/backend/SdlClipboard.h"

#include "engine/core/Log.h"
#include "engine/io/TextExchange.h"

#include <SDL.h>

#include <string>

namespace engine {

namespace {

bool Copy(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) == 0)
        return true;
    LogWarning(std::string("The clipboard refused the text: ") + SDL_GetError());
    return false;
}

void Paste(TextArrived done)
{
    if (!SDL_HasClipboardText()) {
        done(std::nullopt, "The clipboard holds no text: copy the save first");
        return;
    }
    char* text = SDL_GetClipboardText();
    // SDL hands over memory that the caller must release with SDL_free, so the text is copied
    // first; a null becomes an empty string.
    std::string copy = text ? text : "";
    SDL_free(text);
    done(std::move(copy), {});
}

}  // namespace

SdlClipboard::SdlClipboard()
{
    PlatformExchange().copy = Copy;
    PlatformExchange().paste = Paste;
}

SdlClipboard::~SdlClipboard()
{
    PlatformExchange().copy = nullptr;
    PlatformExchange().paste = nullptr;
}

}  // namespace engine
