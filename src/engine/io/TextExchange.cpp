#include "engine/io/TextExchange.h"

namespace engine {

TextExchange& PlatformExchange()
{
    static TextExchange exchange;
    return exchange;
}

}  // namespace engine
