// The headless script parser: any text parses or names its bad line, and every action it accepts is playable
// (finite positions, durations within a day).
#include "FuzzInput.h"
#include "driver/Script.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = driver::ParseScript(std::string(fuzz::Text(data, size)));
    if (!parsed.error.empty()) {
        if (!parsed.actions.empty() || parsed.error.rfind("line ", 0) != 0)
            fuzz::Broken("a refused script keeps actions or names no line");
        return 0;
    }
    for (const auto& a : parsed.actions) {
        const bool finite = std::isfinite(a.from.x) && std::isfinite(a.from.y) && std::isfinite(a.to.x) &&
                            std::isfinite(a.to.y) && std::isfinite(a.startDistance) && std::isfinite(a.endDistance);
        if (!finite)
            fuzz::Broken("an accepted action holds a number that is not finite");
        if (!(a.seconds >= 0.0 && a.seconds <= 86400.0))
            fuzz::Broken("an accepted action lasts less than nothing or more than a day");
    }
    return 0;
}
