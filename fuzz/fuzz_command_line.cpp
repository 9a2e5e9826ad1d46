// The command line parser: any arguments (the input split at NUL bytes, as argv is) parse or give an error
// that names the option, and whatever it accepts can be run: seconds within a day (so the frame count fits),
// a known ad mode, no empty path.
#include "FuzzInput.h"
#include "app/CommandLine.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments(std::string_view text)
{
    std::vector<std::string> args;
    while (!text.empty()) {
        const size_t end = text.find('\0');
        args.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return args;
}

void CheckAccepted(const app::CommandLine& o)
{
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0.0 && *o.seconds <= 86400.0))
        fuzz::Broken("accepted seconds that are not from 0 to one day");
    if (o.adsMode != "simulate" && o.adsMode != "grant" && o.adsMode != "none")
        fuzz::Broken("accepted an unknown ad mode");
    for (const auto* path : {&o.saveDir, &o.assetsDir, &o.statePath, &o.screenshotPath, &o.scriptPath})
        if (*path && (*path)->empty())
            fuzz::Broken("accepted an empty path");
    if (app::ResolveSaveDir(o.saveDir, "/xdg", "/home/p").empty())
        fuzz::Broken("no save folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> args = Arguments(fuzz::Text(data, size));
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (parsed.error.empty()) {
        CheckAccepted(parsed.options);
        return 0;
    }
    if (parsed.error.rfind("--", 0) != 0 && parsed.error.rfind("unknown option \"", 0) != 0)
        fuzz::Broken("an error that names no option");
    return 0;
}
