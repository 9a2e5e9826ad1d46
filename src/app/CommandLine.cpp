/*
 * Turns the program's arguments into a set of options or one error text, and chooses the save
 * folder. ParseCommandLine walks the arguments once from left to right and hands numbers, sizes
 * and insets to small parsers that accept a text only when all of it was read. The first mistake
 * ends the walk with the options read so far still filled in, so a caller must look at the error
 * before using them. Paths are stored as typed; nothing here looks at the disk.
 */
#include "app/CommandLine.h"

#include "engine/core/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {

namespace {

bool ParseDouble(const std::string& text, double& out)
{
    // The whole text must be the number: "5s" stops before the end and is refused. The finite
    // check keeps infinity and NaN away from the callers' range tests, and NaN would pass those,
    // since every comparison with it is false.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::chars::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseU64(const std::string& text, std::uint64_t& out)
{
    // from_chars takes no leading space or sign for an unsigned number, so "-1" fails instead of
    // wrapping round, and a value past 64 bits fails as out of range. For "12x" `out` already
    // holds 12 when false is returned.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// One game day, the script's limit for a single action too: a mistyped exponent must not turn into a run
// that never ends, nor into a frame count too large for the clock (1e300 seconds ran no frame at all).
constexpr double MAX_RUN_SECONDS = 86400.0;
constexpr int MAX_SCREEN_SIDE = 16384;   // what a screenshot can draw

// "390x844": two whole numbers of pixels, each 1 to MAX_SCREEN_SIDE.
bool ParseSize(const std::string& text, std::array<int, 2>& out)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    // "390x844" splits at index 3 into "390" and "844". Only the first x splits, so "1x2x3" leaves
    // "2x3" as the height, which fails because its reading stops at the second x.
    for (int i = 0; i < 2; ++i) {
        const std::string part = i == 0 ? text.substr(0, x) : text.substr(x + 1);
        const char* end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, out[i]);
        if (ec != std::errc() || ptr != end || part.empty() || out[i] < 1 || out[i] > MAX_SCREEN_SIDE)
            return false;
    }
    return true;
}

// "47,0,34,0": four numbers of 0 or more, top, right, bottom and left.
bool ParseInsets(const std::string& text, std::array<float, 4>& out)
{
    size_t begin = 0;
    // The first three numbers end at a comma and the fourth at the end of the text: "47,0,34,0" is
    // cut at 2, 4, 7 and 9. Too few commas fail here; a fifth number stays in the last piece,
    // where ParseDouble refuses its comma.
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',', begin) : text.size();
        if (comma == std::string::npos)
            return false;
        double value = 0;
        if (!ParseDouble(text.substr(begin, comma - begin), value) || value < 0 || value > MAX_SCREEN_SIDE)
            return false;
        out[i] = static_cast<float>(value);
        begin = comma + 1;
    }
    return true;
}

// A replay brings its own start and actions, and plays into a folder of its own.
std::string ReplayConflict(const std::vector<std::string>& given)
{
    // The order of this list, not of the command line, decides which option the message names:
    // with both --seed and --seconds given, it names --seconds.
    for (const char* option : {"--seconds", "--seed", "--save-dir", "--script", "--ads", "--record"})
        if (std::find(given.begin(), given.end(), option) != given.end())
            return std::string("--replay takes its seed, save, ads mode and actions from the file; drop ") + option;
    return {};
}

// A bot looks at the screen at least once a game hour: a longer period is a typing slip.
constexpr double MAX_BOT_EVERY_SECONDS = 3600.0;

bool IsBotStrategy(const std::string& name) { return name == "cheapest" || name == "payback" || name == "collect"; }

}  // namespace

std::string UsageText()
{
    return "usage: yolkworks [--headless] [--seconds N] [--seed S] [--save-dir DIR] [--assets DIR]\n"
           "                 [--state OUT.json] [--screenshot OUT.png] [--script FILE] [--ads simulate|grant|none]\n"
           "                 [--size WxH] [--safe-area T,R,B,L] [--record OUT.replay]\n"
           "                 [--bot cheapest|payback|collect] [--bot-report OUT.json] [--bot-every SECONDS]\n"
           "       yolkworks --replay FILE [--headless] [--assets DIR] [--state OUT.json] [--screenshot OUT.png]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult r;
    CommandLine& o = r.options;
    // Names of the options accepted so far. The replay check needs them because a default, such as
    // seed 1, looks the same in the options as a typed value.
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--state --headless" names a file
        // "--headless". Advancing `i` keeps the loop from reading the value as an option; `a`
        // still refers to the option's own name. On failure the error is already set and the
        // caller only has to break.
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
            // Does not end the walk: "--help --bogus" comes back with both `help` and an error
            // set.
            o.help = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v))
                break;
            // Parsed into a local, so `seconds` stays absent unless the value is accepted. Zero is
            // allowed here, unlike for --bot-every.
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
                   a == "--record" || a == "--replay" || a == "--bot-report") {
            if (!value(v))
                break;
            // An empty path is no place: an empty save folder silently played a whole run without a save.
            if (v.empty()) {
                r.error = a + " needs a path, not an empty text";
                break;
            }
            // The last arm takes whatever the condition above admits and no other arm names. A new
            // path option needs its own arm here, or its value would land in `scriptPath`.
            auto& target = a == "--save-dir"   ? o.saveDir
                         : a == "--assets"     ? o.assetsDir
                         : a == "--state"      ? o.statePath
                         : a == "--screenshot" ? o.screenshotPath
                         : a == "--record"     ? o.recordPath
                         : a == "--replay"     ? o.replayPath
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
        } else if (a == "--size") {
            std::array<int, 2> size{};
            if (!value(v))
                break;
            if (!ParseSize(v, size)) {
                r.error = "--size needs WIDTHxHEIGHT in pixels (each 1 to 16384), such as 390x844, not \"" + v + "\"";
                break;
            }
            o.size = size;
        } else if (a == "--safe-area") {
            std::array<float, 4> insets{};
            if (!value(v))
                break;
            if (!ParseInsets(v, insets)) {
                r.error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT pixels of 0 or more, such as 47,0,34,0, not \"" + v +
                          "\"";
                break;
            }
            o.safeArea = insets;
        } else {
            // Names are compared whole, so "--seed=5" and a bare word end up here too.
            r.error = "unknown option \"" + a + "\"";
            break;
        }
        given.push_back(a);
    }
    // Waits for the end of the walk because --replay may stand before or after the options it
    // conflicts with. An earlier error is kept.
    if (r.error.empty() && o.replayPath)
        r.error = ReplayConflict(given);
    return r;
}

std::filesystem::path ResolveSaveDir(const std::optional<std::filesystem::path>& requested, const char* xdgDataHome,
                                     const char* home)
{
    if (requested)
        return *requested;
    // An empty value would otherwise give the relative path "yolkworks", which depends on the
    // working directory. The same test guards `home` below.
    if (xdgDataHome && *xdgDataHome)
        return std::filesystem::path(xdgDataHome) / "yolkworks";
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "yolkworks";
    // With neither variable usable, the save goes to a hidden folder under the working directory.
    return std::filesystem::path(".yolkworks");
}

}  // namespace app
