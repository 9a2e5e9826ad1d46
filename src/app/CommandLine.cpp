#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool ParseDouble(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseU64(const std::string& text, std::uint64_t& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// One game day, the script's limit for a single action too: a mistyped exponent must not turn into a run
// that never ends, nor into a frame count too large for the clock (1e300 seconds ran no frame at all).
constexpr double MAX_RUN_SECONDS = 86400.0;

// A bot looks at the screen at least once a game hour: a longer period is a typing slip.
constexpr double MAX_BOT_EVERY_SECONDS = 3600.0;

bool IsBotStrategy(const std::string& name) { return name == "cheapest" || name == "payback" || name == "collect"; }

}  // namespace

std::string UsageText()
{
    return "usage: yolkworks [--headless] [--seconds N] [--seed S] [--save-dir DIR] [--assets DIR]\n"
           "                 [--state OUT.json] [--screenshot OUT.png] [--script FILE] [--ads simulate|grant|none]\n"
           "                 [--bot cheapest|payback|collect] [--bot-report OUT.json] [--bot-every SECONDS]\n";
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
            if (!ParseDouble(v, s) || s < 0 || s > MAX_RUN_SECONDS) {
                r.error = "--seconds needs a number of seconds from 0 to " +
                          std::to_string(static_cast<int>(MAX_RUN_SECONDS)) + ", not \"" + v + "\"";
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
        } else if (a == "--bot") {
            if (!value(v))
                break;
            if (!IsBotStrategy(v)) {
                r.error = "--bot takes cheapest, payback or collect, not \"" + v + "\"";
                break;
            }
            o.botStrategy = v;
        } else if (a == "--bot-every") {
            if (!value(v))
                break;
            if (!ParseDouble(v, o.botEverySeconds) || o.botEverySeconds <= 0 ||
                o.botEverySeconds > MAX_BOT_EVERY_SECONDS) {
                r.error = "--bot-every needs a number of seconds above 0 and up to " +
                          std::to_string(static_cast<int>(MAX_BOT_EVERY_SECONDS)) + ", not \"" + v + "\"";
                break;
            }
        } else if (a == "--save-dir" || a == "--assets" || a == "--state" || a == "--screenshot" || a == "--script" ||
                   a == "--bot-report") {
            if (!value(v))
                break;
            // An empty path is no place: an empty save folder silently played a whole run without a save.
            if (v.empty()) {
                r.error = a + " needs a path, not an empty text";
                break;
            }
            auto& target = a == "--save-dir" ? o.saveDir
                         : a == "--assets"   ? o.assetsDir
                         : a == "--state"    ? o.statePath
                         : a == "--screenshot" ? o.screenshotPath
                         : a == "--bot-report" ? o.botReportPath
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
