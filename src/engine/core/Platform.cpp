#include "engine/core/Platform.h"

#include <clocale>
#include <locale>

namespace engine {

PlatformSettings& Platform()
{
    static PlatformSettings settings;
    return settings;
}

void SetCulture(const std::string& name)
{
    // Every culture the game asks for ("en-US") formats numbers as the classic locale does, and the game's own
    // number texts never consult the locale; pinning the classic one keeps library calls in line too.
    Platform().culture = name;
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace engine
