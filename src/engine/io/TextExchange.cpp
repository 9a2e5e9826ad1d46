/*
 * Holds the process's one TextExchange, whose functions start empty, and makes UTC time stamps
 * precise to the second.
 */
#include "engine/io/TextExchange.h"

#include <ctime>

namespace engine {

TextExchange& PlatformExchange()
{
    static TextExchange exchange;
    return exchange;
}

std::string FileStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    return std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc) > 0 ? text : "undated";
}

}  // namespace engine
