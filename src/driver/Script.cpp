#include "driver/Script.h"

#include "engine/core/FloatChars.h"
#include "engine/io/FileOps.h"

#include <cctype>
#include <charconv>
#include <cmath>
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

// Screen pixels, and pinch distances in pixels: a million is far off any screen yet keeps every difference and
// every point of a drag finite in single floats (3.4e38 to -3.4e38 is a distance of infinity).
constexpr double MAX_COORDINATE = 1e6;

bool AreCoordinates(const std::vector<double>& n, size_t first, size_t count)
{
    for (size_t i = first; i < first + count; ++i)
        if (std::abs(n[i]) > MAX_COORDINATE)
            return false;
    return true;
}

std::string CoordinateRule()
{
    const std::string limit = std::to_string(static_cast<int>(MAX_COORDINATE));
    return "pixels from -" + limit + " to " + limit;
}

// A replay's positions and steps are written as the shortest text of a single float and read straight into
// one: through a double, a rare text could round twice and land on the neighbouring float.
bool FloatNumber(const std::string& text, float& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::chars::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool Position(const std::vector<std::string>& w, size_t first, engine::Vec2& out)
{
    return w.size() == first + 2 && FloatNumber(w[first], out.x) && FloatNumber(w[first + 1], out.y) &&
           std::abs(out.x) <= MAX_COORDINATE && std::abs(out.y) <= MAX_COORDINATE;
}

bool WholeNumber(const std::string& text, long low, long high, long& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

// A day of frames at 60 a second, the most one action may run.
constexpr long MAX_FRAMES = 86400L * 60L;
// A frame's step, at most a second: backends cap a stalled frame at a third of that.
constexpr float MAX_STEP = 1.0f;
constexpr long MAX_SCREEN = 16384;
constexpr long MAX_BUTTON = 31;

std::string ParseFrames(const std::vector<std::string>& w, ScriptAction& a)
{
    const std::string rule = "frames takes a count (1 to " + std::to_string(MAX_FRAMES) +
                             ") and an optional step in seconds (0 to 1)";
    float step = 0.0f;
    if ((w.size() != 2 && w.size() != 3) || !WholeNumber(w[1], 1, MAX_FRAMES, a.frames))
        return rule;
    if (w.size() == 3) {
        if (!FloatNumber(w[2], step) || step < 0.0f || step > MAX_STEP)
            return rule;
        a.step = step;
    }
    a.kind = ScriptAction::Kind::Frames;
    return {};
}

// "mouse down B X Y", "mouse up B X Y", "mouse move X Y", "mouse wheel N".
std::string ParseMouse(const std::vector<std::string>& w, ScriptAction& a)
{
    using E = engine::InputEvent::Kind;
    const std::string rule = "mouse takes down B X Y, up B X Y, move X Y or wheel N (" + CoordinateRule() +
                             ", buttons 0 to " + std::to_string(MAX_BUTTON) + ", notches -1000 to 1000 but 0)";
    const std::string what = w.size() > 1 ? w[1] : "";
    long number = 0;
    if (what == "move" && Position(w, 2, a.input.position)) {
        a.input.kind = E::MouseMove;
    } else if ((what == "down" || what == "up") && w.size() == 5 && WholeNumber(w[2], 0, MAX_BUTTON, number) &&
               Position(w, 3, a.input.position)) {
        a.input.kind = what == "down" ? E::MouseDown : E::MouseUp;
        a.input.id = static_cast<int>(number);
    } else if (what == "wheel" && w.size() == 3 && WholeNumber(w[2], -1000, 1000, number) && number != 0) {
        a.input.kind = E::Wheel;
        a.input.id = static_cast<int>(number);
    } else {
        return rule;
    }
    a.kind = ScriptAction::Kind::Input;
    return {};
}

// "touch down F X Y", "touch move F X Y", "touch up F X Y": finger F (0 to 2147483647).
std::string ParseTouch(const std::vector<std::string>& w, ScriptAction& a)
{
    using E = engine::InputEvent::Kind;
    const std::string what = w.size() > 1 ? w[1] : "";
    long finger = 0;
    if ((what != "down" && what != "move" && what != "up") || w.size() != 5 ||
        !WholeNumber(w[2], 0, 2147483647L, finger) || !Position(w, 3, a.input.position))
        return "touch takes down, move or up, a finger number (0 to 2147483647) and X Y (" + CoordinateRule() + ")";
    a.input.kind = what == "down" ? E::TouchDown : what == "move" ? E::TouchMove : E::TouchUp;
    a.input.id = static_cast<int>(finger);
    a.kind = ScriptAction::Kind::Input;
    return {};
}

// A margin of the safe area or the pixel ratio: a float in [low, high], read as it was written.
bool ScreenNumber(const std::string& word, float low, float high, float& out)
{
    return FloatNumber(word, out) && out >= low && out <= high;
}

std::string ParseScreen(const std::vector<std::string>& w, ScriptAction& a)
{
    const std::string usage = "screen takes a width and a height in pixels (1 to " + std::to_string(MAX_SCREEN) +
                              "), then optionally the safe area's top, right, bottom and left and the pixel ratio";
    long width = 0, height = 0;
    if ((w.size() != 3 && w.size() != 8) || !WholeNumber(w[1], 1, MAX_SCREEN, width) ||
        !WholeNumber(w[2], 1, MAX_SCREEN, height))
        return usage;
    a.kind = ScriptAction::Kind::Screen;
    a.width = static_cast<int>(width);
    a.height = static_cast<int>(height);
    a.safeArea = {};
    a.pixelRatio = 1.0f;
    if (w.size() == 8) {
        const auto side = static_cast<float>(MAX_SCREEN);
        if (!ScreenNumber(w[3], 0.0f, side, a.safeArea.top) || !ScreenNumber(w[4], 0.0f, side, a.safeArea.right) ||
            !ScreenNumber(w[5], 0.0f, side, a.safeArea.bottom) || !ScreenNumber(w[6], 0.0f, side, a.safeArea.left) ||
            !ScreenNumber(w[7], 0.01f, 16.0f, a.pixelRatio))
            return usage;
    }
    return {};
}

// Reads words[first ...] as numbers; false when any is missing or not a number.
bool Numbers(const std::vector<std::string>& words, size_t first, size_t count, std::vector<double>& out)
{
    // The count must match exactly, so surplus words fail as well as missing ones.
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
        if (!Numbers(w, 1, 2, n) || !AreCoordinates(n, 0, 2))
            return "tap takes X Y (" + CoordinateRule() + ")";
        a.kind = K::Tap;
        a.from = vec(n[0], n[1]);
    } else if (verb == "drag") {
        if (!Numbers(w, 1, 5, n) || !AreCoordinates(n, 0, 4) || !IsDuration(n[4]))
            return "drag takes X1 Y1 X2 Y2 SECONDS " + DurationRule() + ", " + CoordinateRule();
        a.kind = K::Drag;
        a.from = vec(n[0], n[1]);
        a.to = vec(n[2], n[3]);
        a.seconds = n[4];
    } else if (verb == "pinch") {
        if (!Numbers(w, 1, 5, n) || !AreCoordinates(n, 0, 4) || n[2] < 0 || n[3] < 0 || !IsDuration(n[4]))
            return "pinch takes X Y FROM TO SECONDS " + DurationRule() + ", " + CoordinateRule();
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
    } else if (verb == "kill") {
        if (w.size() != 1)
            return "kill takes nothing";
        a.kind = K::Kill;
    } else if (verb == "frames") {
        return ParseFrames(w, a);
    } else if (verb == "mouse") {
        return ParseMouse(w, a);
    } else if (verb == "touch") {
        return ParseTouch(w, a);
    } else if (verb == "cancel") {
        if (w.size() != 1)
            return "cancel takes nothing";
        a.kind = K::Input;
        a.input = {engine::InputEvent::Kind::CancelAll, 0, {}};
    } else if (verb == "screen") {
        return ParseScreen(w, a);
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
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++number;
        // "#" starts a comment at the line's start or after a space; inside a node path "#N" is a child index.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                // In "click List/#2 # second row" the first "#" follows a slash and stays; the
                // second follows a space, so the text is cut there.
                line.erase(i);
                break;
            }
        const auto words = Words(line);
        if (words.empty())
            continue;
        ScriptAction action;
        action.line = number;
        // The first error wins. Actions already collected are dropped, so a caller can't run the
        // first half of a broken script.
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
    // The save's reader: a folder or a FIFO given as the script is refused at once instead of reading as empty
    // or waiting for a writer, and a huge file is refused before it is read.
    const auto text = engine::FileOps::Read(file);
    if (!text)
        return {{}, "cannot read the script: " + engine::FileOps::LastError()};
    return ParseScript(*text);
}

std::string ScreenWords(int width, int height, const engine::Insets& safeArea, float pixelRatio)
{
    std::string words = std::to_string(width) + " " + std::to_string(height);
    if (safeArea == engine::Insets{} && pixelRatio == 1.0f)
        return words;
    const auto text = [](float value) {
        char buffer[32];
        const auto [end, ec] = engine::chars::ToChars(buffer, buffer + sizeof buffer, value);
        return ec == std::errc() ? std::string(buffer, end) : std::string("0");
    };
    return words + " " + text(safeArea.top) + " " + text(safeArea.right) + " " + text(safeArea.bottom) + " " +
           text(safeArea.left) + " " + text(pixelRatio);
}

}  // namespace driver
