// The headless script parser: any text parses or names its bad line, and every action it accepts is playable
// (positions and distances within a million pixels, durations within a day, frame steps within a second).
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
        // Within a million pixels, so that a drag's or a pinch's points in between stay finite too.
        const auto near = [](float v) { return std::abs(v) <= 1e6f; };
        if (!(near(a.from.x) && near(a.from.y) && near(a.to.x) && near(a.to.y) && near(a.startDistance) &&
              near(a.endDistance)))
            fuzz::Broken("an accepted action holds a position or distance beyond a million pixels");
        if (!(a.seconds >= 0.0 && a.seconds <= 86400.0))
            fuzz::Broken("an accepted action lasts less than nothing or more than a day");
        if (!(near(a.input.position.x) && near(a.input.position.y)))
            fuzz::Broken("an accepted input lies beyond a million pixels");
        if (a.step && !(*a.step >= 0.0f && *a.step <= 1.0f))
            fuzz::Broken("accepted frames have a step outside 0 to 1 s");
    }
    return 0;
}
