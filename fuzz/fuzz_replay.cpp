// The replay file parser, which reads files players attach to reports: any text parses or names what is bad,
// every action it accepts is playable (frames, steps, positions and screens within their bounds), and an
// accepted header written out again reads back the same.
#include "FuzzInput.h"
#include "driver/Replay.h"

#include <cmath>
#include <string>

namespace {

bool SameStart(const driver::ReplayStart& a, const driver::ReplayStart& b)
{
    return a.build == b.build && a.seed == b.seed && a.screenWidth == b.screenWidth &&
           a.screenHeight == b.screenHeight && a.adsMode == b.adsMode && a.language == b.language &&
           a.readOnly == b.readOnly && a.save.has_value() == b.save.has_value() && a.time == b.time &&
           a.frame == b.frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = driver::ParseReplay(std::string(fuzz::Text(data, size)));
    if (!parsed.error.empty())
        return 0;
    using K = driver::ScriptAction::Kind;
    for (const auto& a : parsed.replay.actions) {
        const auto near = [](float v) { return std::abs(v) <= 1e6f; };
        if (a.kind == K::Input && !(near(a.input.position.x) && near(a.input.position.y)))
            fuzz::Broken("an accepted input lies beyond a million pixels");
        if (a.kind == K::Frames && (a.frames < 1 || a.frames > 86400L * 60 || (a.step && !(*a.step >= 0.0f && *a.step <= 1.0f))))
            fuzz::Broken("accepted frames are none, more than a day's, or of a step outside 0 to 1 s");
        if (a.kind == K::Screen && (a.width < 1 || a.height < 1 || a.width > 16384 || a.height > 16384))
            fuzz::Broken("an accepted screen has no pixels or too many");
    }
    const driver::ReplayStart& start = parsed.replay.start;
    if (start.build.find('\n') != std::string::npos || (start.save && start.save->find('\n') != std::string::npos))
        fuzz::Broken("a header member holds a line break");
    const auto again = driver::ParseReplay(driver::FormatStart(start));
    if (!again.error.empty() || !SameStart(again.replay.start, start))
        fuzz::Broken("an accepted header does not read back as written");
    return 0;
}
