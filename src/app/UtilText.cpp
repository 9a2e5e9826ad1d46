// Util's text helpers: the language-aware label setters.

#include "app/LangProxy.h"
#include "app/TextFormat.h"
#include "app/Util.h"
#include "engine/ui/Text.h"

namespace app {

void Util::SetTextFormat(engine::Text* text, std::string_view str, Payload objs)
{
    if (!text)
        return;
    // A proxy already on the label is reused, so a later call replaces the key and arguments of an
    // earlier one.
    auto* proxy = AddMissingComponent<LangProxy>(text->gameObject);
    proxy->langKey = std::string(str);
    proxy->langValue.assign(objs.begin(), objs.end());
    proxy->isDynamic = true;
    // Last, once key, arguments and flag are set.
    proxy->Apply();
}

// The empty list also clears arguments left by SetTextFormat.
void Util::SetText(engine::Text* text, std::string_view str) { SetTextFormat(text, str, {}); }

void Util::SetText(engine::Text* text, std::chrono::sys_seconds dateTime) { SetText(text, DateTimeText(dateTime)); }

}  // namespace app
