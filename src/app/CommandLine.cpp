#include "app/CommandLine.h"

#include "engine/core/FloatChars.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool ParseDouble(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::chars::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseU64(const std::string& text, std::uint64_t& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText()
{
    return "usage: yolkworks [--headless] [--seconds N] [--seed S] [--save-dir DIR] [--assets DIR]\n"
           "                 [--state OUT.json] [--screenshot OUT.png] [--script FILE] [--ads simulate|grant|none]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v))
                break;
            if (!ParseDouble(v, s) || s < 0) {
                r.error = "--seconds needs a number of seconds of 0 or more, not \"" + v + "\"";
                break;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v))
                break;
            if (!ParseU64(v, o.seed)) {
                r.error = "--seed needs a whole number, not \"" + v + "\"";
                break;
            }
        } else if (a == "--save-dir" || a == "--assets" || a == "--state" || a == "--screenshot" || a == "--script") {
            if (!value(v))
                break;
            auto& target = a == "--save-dir" ? o.saveDir
                         : a == "--assets"   ? o.assetsDir
                         : a == "--state"    ? o.statePath
                         : a == "--screenshot" ? o.screenshotPath
                                               : o.scriptPath;
            target = std::filesystem::path(v);
        } else if (a == "--ads") {
            if (!value(v))
                break;
            if (v != "simulate" && v != "grant" && v != "none") {
                r.error = "--ads takes simulate, grant or none, not \"" + v + "\"";
                break;
            }
            o.adsMode = v;
        } else {
            r.error = "unknown option \"" + a + "\"";
            break;
        }
    }
    return r;
}

std::filesystem::path ResolveSaveDir(const std::optional<std::filesystem::path>& requested, const char* xdgDataHome,
                                     const char* home)
{
    if (requested)
        return *requested;
    if (xdgDataHome && *xdgDataHome)
        return std::filesystem::path(xdgDataHome) / "yolkworks";
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "yolkworks";
    return std::filesystem::path(".yolkworks");
}

}  // namespace app
