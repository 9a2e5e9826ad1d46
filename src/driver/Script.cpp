#include "driver/Script.h"

#include "engine/core/FloatChars.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace driver {

namespace {

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Positions and distances become single floats: a number that is finite only as a double (1e83) is refused.
bool Number(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::chars::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(static_cast<float>(out));
}

// One game day: far more than any test or soak needs from a single action, and few enough frames that a
// mistyped exponent cannot keep a run going for days.
constexpr double MAX_ACTION_SECONDS = 86400.0;

bool IsDuration(double seconds) { return seconds >= 0.0 && seconds <= MAX_ACTION_SECONDS; }

std::string DurationRule() { return "(0 to " + std::to_string(static_cast<int>(MAX_ACTION_SECONDS)) + ")"; }

// Reads words[first ...] as numbers; false when any is missing or not a number.
bool Numbers(const std::vector<std::string>& words, size_t first, size_t count, std::vector<double>& out)
{
    if (words.size() != first + count)
        return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        if (!Number(words[first + i], out[i]))
            return false;
    return true;
}

std::string ParseLine(const std::vector<std::string>& w, ScriptAction& a)
{
    using K = ScriptAction::Kind;
    const std::string& verb = w[0];
    std::vector<double> n;
    auto vec = [](double x, double y) { return engine::Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    if (verb == "wait") {
        if (!Numbers(w, 1, 1, n) || !IsDuration(n[0]))
            return "wait takes a number of seconds " + DurationRule();
        a.kind = K::Wait;
        a.seconds = n[0];
    } else if (verb == "click") {
        if (w.size() != 2)
            return "click takes one node path";
        a.kind = K::Click;
        a.text = w[1];
    } else if (verb == "tap") {
        if (!Numbers(w, 1, 2, n))
            return "tap takes X Y (finite numbers)";
        a.kind = K::Tap;
        a.from = vec(n[0], n[1]);
    } else if (verb == "drag") {
        if (!Numbers(w, 1, 5, n) || !IsDuration(n[4]))
            return "drag takes X1 Y1 X2 Y2 SECONDS " + DurationRule();
        a.kind = K::Drag;
        a.from = vec(n[0], n[1]);
        a.to = vec(n[2], n[3]);
        a.seconds = n[4];
    } else if (verb == "pinch") {
        if (!Numbers(w, 1, 5, n) || n[2] < 0 || n[3] < 0 || !IsDuration(n[4]))
            return "pinch takes X Y FROM TO SECONDS " + DurationRule();
        a.kind = K::Pinch;
        a.from = vec(n[0], n[1]);
        a.startDistance = static_cast<float>(n[2]);
        a.endDistance = static_cast<float>(n[3]);
        a.seconds = n[4];
    } else if (verb == "wheel") {
        if (!Numbers(w, 1, 1, n) || n[0] != std::trunc(n[0]) || std::abs(n[0]) > 1000)
            return "wheel takes a whole number of notches (positive zooms out)";
        a.kind = K::Wheel;
        a.notches = static_cast<int>(n[0]);
    } else if (verb == "ads") {
        if (w.size() != 2 || (w[1] != "simulate" && w[1] != "grant" && w[1] != "none"))
            return "ads takes simulate, grant or none";
        a.kind = K::Ads;
        a.text = w[1];
    } else if (verb == "open") {
        if (w.size() != 2)
            return "open takes a window class name";
        a.kind = K::Open;
        a.text = w[1];
    } else if (verb == "focus") {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained"))
            return "focus takes lost or gained";
        a.kind = K::Focus;
        a.text = w[1];
    } else if (verb == "quit") {
        if (w.size() != 1)
            return "quit takes nothing";
        a.kind = K::Quit;
    } else {
        return "unknown action \"" + verb + "\"";
    }
    return {};
}

}  // namespace

ScriptParse ParseScript(const std::string& text)
{
    ScriptParse result;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // "#" starts a comment at the line's start or after a space; inside a node path "#N" is a child index.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                line.erase(i);
                break;
            }
        const auto words = Words(line);
        if (words.empty())
            continue;
        ScriptAction action;
        action.line = number;
        if (const std::string error = ParseLine(words, action); !error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + error;
            result.actions.clear();
            return result;
        }
        result.actions.push_back(std::move(action));
    }
    return result;
}

ScriptParse LoadScript(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return {{}, "cannot read the script " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str());
}

}  // namespace driver
