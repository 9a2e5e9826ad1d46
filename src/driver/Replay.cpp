/*
 * Reads and writes replay text: a header with the game's start, a list of script actions and,
 * after "end", a digest and the final state. LoadReplay checks the file and passes its text to
 * ParseReplay, which reads the header, gives the actions to ParseScript and leaves the rest to
 * ReadTrailer. A writer puts FormatStart first, then its action lines, then FormatEnd. States go
 * through ComparableState before they are digested or compared, since that removes what can differ
 * between two runs of the same play. Parsing problems come back as text in the result, so callers
 * must look at `error` before using the replay.
 */
#include "driver/Replay.h"

#include "engine/core/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace driver {

namespace {

// FormatStart writes this number and ParseReplay accepts no other, so raising it makes existing
// files unreadable.
constexpr int FORMAT_VERSION = 1;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Files with Windows line ends are read in binary, so the carriage return is still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The verb and the rest of a line ("save {...}" keeps its spaces).
std::pair<std::string, std::string> Split(const std::string& line)
{
    // A blank line gives two empty strings, which match no verb.
    const size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const size_t end = line.find_first_of(" \t", begin);
    if (end == std::string::npos)
        return {line.substr(begin), {}};
    const size_t rest = line.find_first_not_of(" \t", end);
    std::string tail = rest == std::string::npos ? std::string() : line.substr(rest);
    // Carriage returns too: a file whose lines end in several of them (an editor's doing) read one fewer each
    // time it was written again, so a header did not read back as written.
    while (!tail.empty() && (tail.back() == ' ' || tail.back() == '\t' || tail.back() == '\r'))
        tail.pop_back();
    return {line.substr(begin, end - begin), tail};
}

template <class Number>
bool Whole(const std::string& text, Number& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "12x" fails although 12 was parsed, and so does an empty
    // string. `out` may already have changed by then, so callers stop on false.
    return ec == std::errc() && ptr == end;
}

bool IsComment(const std::string& line)
{
    const size_t begin = line.find_first_not_of(" \t");
    return begin == std::string::npos || line[begin] == '#';
}

// One header line into `start`; the error in words, or nothing.
std::string ReadHeaderLine(const std::string& verb, const std::string& rest, ReplayStart& start)
{
    std::istringstream words(rest);
    std::string a, b, extra;
    // Missing words stay empty. That lets one-word lines reject a surplus by testing `b`, and the
    // two-word start line by testing `extra`.
    words >> a >> b >> extra;
    if (verb == "build") {
        start.build = rest;
    } else if (verb == "seed") {
        if (!b.empty() || !Whole(a, start.seed))
            return "seed takes a whole number";
    } else if (verb == "screen") {
        // The same words as a script's screen line.
        const ScriptParse line = ParseScript("screen " + rest);
        // The message is cut after its first colon and the character behind it, because
        // ParseReplay puts the file's own line number in front.
        if (!line.error.empty() || line.actions.size() != 1)
            return line.error.empty() ? "screen takes a width and a height in pixels" : line.error.substr(line.error.find(':') + 2);
        const ScriptAction& screen = line.actions.front();
        start.screenWidth = screen.width;
        start.screenHeight = screen.height;
        start.safeArea = screen.safeArea;
        start.pixelRatio = screen.pixelRatio;
    } else if (verb == "ads") {
        if (!b.empty() || (a != "simulate" && a != "grant" && a != "none"))
            return "ads takes simulate, grant or none";
        start.adsMode = a;
    } else if (verb == "language") {
        if (!b.empty() || !Whole(a, start.language) || start.language < 0 || start.language > 42)
            return "language takes a language number (0 to 42)";
    } else if (verb == "saves") {
        if (!b.empty() || (a != "on" && a != "off"))
            return "saves takes on or off";
        start.readOnly = a == "off";
    } else if (verb == "start") {
        // A missing frame leaves `b` empty, which Whole refuses.
        if (!extra.empty() || !Whole(b, start.frame) || start.frame < 0)
            return "start takes the game time and the frame the recording begins at";
        const char* end = a.data() + a.size();
        const auto [ptr, ec] = engine::chars::FromChars(a.data(), end, start.time);
        // Infinity and NaN can be valid number text, so they are ruled out separately.
        if (ec != std::errc() || ptr != end || !std::isfinite(start.time) || start.time < 0.0)
            return "start takes the game time and the frame the recording begins at";
    } else if (verb == "save") {
        if (rest == "none") {
            start.save.reset();
        } else {
            // With exceptions turned off, malformed JSON gives a discarded value, which is no
            // object and so ends in the error below.
            const nlohmann::json save = nlohmann::json::parse(rest, nullptr, false);
            if (!save.is_object())
                return "save takes none or prefs.json's text on one line";
            // The text is kept as written instead of being dumped again, so the game starts from
            // the same characters.
            start.save = rest;
        }
    } else {
        return "unknown header line \"" + verb + "\"";
    }
    return {};
}

bool IsHeaderVerb(const std::string& verb)
{
    // The first line whose verb is not in this set ends the header and begins the actions. A new
    // header verb needs a place here as well as a branch in ReadHeaderLine.
    static const std::set<std::string> verbs = {"build", "seed", "screen", "ads", "language", "saves", "start", "save"};
    return verbs.contains(verb);
}

// Indexes count from 0 and the reported lines from 1.
std::string At(size_t index, const std::string& what) { return "line " + std::to_string(index + 1) + ": " + what; }

// The trailer after "end": the digest and the state, each once.
std::string ReadTrailer(const std::vector<std::string>& lines, size_t from, ReplayFile& replay)
{
    for (size_t i = from; i < lines.size(); ++i) {
        if (IsComment(lines[i]))
            continue;
        const auto [verb, rest] = Split(lines[i]);
        // A second digest fails this test and falls through to the error at the bottom; the state
        // is handled the same way.
        if (verb == "digest" && !replay.digest) {
            // Lower case only, which is the form StateDigest writes.
            if (rest.size() != 16 || rest.find_first_not_of("0123456789abcdef") != std::string::npos)
                return At(i, "digest takes 16 hexadecimal digits");
            replay.digest = rest;
        } else if (verb == "state" && !replay.state) {
            nlohmann::json state = nlohmann::json::parse(rest, nullptr, false);
            if (!state.is_object())
                return At(i, "state takes the final state's JSON object on one line");
            replay.state = std::move(state);
        } else {
            return At(i, "after end only digest and state may follow");
        }
    }
    // A digest may stand alone, and both may be absent, but a state needs its digest.
    if (replay.state && !replay.digest)
        return "the final state has no digest";
    return {};
}

std::string FloatText(double value)
{
    char buffer[64];
    const auto [end, ec] = engine::chars::ToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Names measured in wall-clock time, wherever they sit in the report.
bool IsTiming(const std::string& name)
{
    // The size test keeps a member named just "Ms", while "updateMs" counts as a timing.
    return name == "wallSeconds" || name == "wallTime" || name.starts_with("frameMs") ||
           (name.size() > 2 && name.ends_with("Ms"));
}

void DropTiming(nlohmann::json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (IsTiming(it.key())) {
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns.
                it = value.erase(it);
            } else {
                DropTiming(it.value());
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (nlohmann::json& item : value)
            DropTiming(item);
    }
}

std::string Escape(const std::string& key)
{
    std::string out;
    // These are the escapes of JSON Pointer: the key "a/b" becomes "a~1b", so its slash is not
    // taken for a level of the path. Working character by character keeps a newly written "~" from
    // being escaped again.
    for (const char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

void Collect(const nlohmann::json& a, const nlohmann::json& b, const std::string& path, size_t most,
             std::vector<std::string>& found)
{
    // `most` limits the whole result, not one level, so it is tested again wherever a path is
    // added inside a loop's reach.
    if (found.size() >= most)
        return;
    if (a.is_object() && b.is_object()) {
        // The union of both key sets finds members missing on either side, and the sorted set
        // gives the paths a stable order.
        std::set<std::string> keys;
        for (auto it = a.begin(); it != a.end(); ++it)
            keys.insert(it.key());
        for (auto it = b.begin(); it != b.end(); ++it)
            keys.insert(it.key());
        for (const std::string& key : keys) {
            const std::string child = path + "/" + Escape(key);
            if (!a.contains(key) || !b.contains(key)) {
                if (found.size() < most)
                    found.push_back(child);
            } else {
                // Both sides hold the key here, which the const operator[] requires.
                Collect(a[key], b[key], child, most, found);
            }
        }
        return;
    }
    if (a.is_array() && b.is_array()) {
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i)
            Collect(a[i], b[i], path + "/" + std::to_string(i), most, found);
        // A length difference is reported once, at the first index that only one side has: arrays
        // of 3 and 5 items give "/3", whatever the extra items hold.
        if (a.size() != b.size() && found.size() < most)
            found.push_back(path + "/" + std::to_string(common));
        return;
    }
    // Reached for plain values and for mismatched types, such as an object against an array, which
    // are reported as one difference without going deeper.
    if (a != b)
        found.push_back(path);
}

}  // namespace

ReplayParse ParseReplay(const std::string& text)
{
    ReplayParse result;
    ReplayFile& replay = result.replay;
    const std::vector<std::string> lines = Lines(text);
    size_t i = 0;
    // Comments and blank lines may come before the version line, as FormatStart's own first line
    // does.
    while (i < lines.size() && IsComment(lines[i]))
        ++i;
    if (i == lines.size() || Split(lines[i]) != std::pair<std::string, std::string>{"replay", std::to_string(FORMAT_VERSION)}) {
        result.error = "this is no replay file of this version (its first line must be \"replay " +
                       std::to_string(FORMAT_VERSION) + "\")";
        return result;
    }
    // The actions are handed to the script parser with the other lines blanked, so its line numbers are the file's.
    std::string actions;
    // One line break for each line up to and including the version line. If that is the file's
    // second line, two breaks go in, and the next line is the third for the script parser too.
    for (size_t k = 0; k <= i; ++k)
        actions += '\n';
    bool hasSeed = false, hasSave = false;
    for (++i; i < lines.size(); ++i) {
        const auto [verb, rest] = Split(lines[i]);
        if (IsComment(lines[i])) {
            actions += '\n';
            continue;
        }
        if (!IsHeaderVerb(verb))
            break;
        if (std::string error = ReadHeaderLine(verb, rest, replay.start); !error.empty()) {
            result.error = At(i, error);
            return result;
        }
        hasSeed |= verb == "seed";
        hasSave |= verb == "save";
        actions += '\n';
    }
    // Only the seed and the save are required; a header line left out keeps the default in
    // ReplayStart.
    if (!hasSeed || !hasSave) {
        result.error = "the header lacks its seed or save line";
        return result;
    }
    // Without an "end" line everything left counts as actions, and the replay simply has no digest
    // or state.
    size_t end = i;
    while (end < lines.size() && Split(lines[end]).first != "end")
        actions += lines[end++] + '\n';
    ScriptParse script = ParseScript(actions);
    if (!script.error.empty()) {
        // Passed on without At, since the blanked lines already make the script parser's numbering
        // fit the file.
        result.error = script.error;
        return result;
    }
    replay.actions = std::move(script.actions);
    // By now the start and the actions are filled in, so a bad trailer returns them together with
    // an error.
    if (end < lines.size())
        result.error = ReadTrailer(lines, end + 1, replay);
    return result;
}

ReplayParse LoadReplay(const std::filesystem::path& file)
{
    std::error_code ec;
    // The overloads taking an error code report failure without throwing, so a missing path ends
    // in this message.
    if (!std::filesystem::is_regular_file(file, ec))
        return {{}, "cannot read the replay " + file.string() + " (no such file)"};
    // The size is checked before anything is read, so an oversized file is never loaded into
    // memory. The shift turns bytes into units of 1,048,576 for the message.
    if (std::filesystem::file_size(file, ec) > MAX_REPLAY_BYTES)
        return {{}, "the replay " + file.string() + " is larger than " + std::to_string(MAX_REPLAY_BYTES >> 20) + " MB"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {{}, "cannot read the replay " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseReplay(text.str());
}

std::string FormatStart(const ReplayStart& start)
{
    // The word "none" stands for a start without a save, and ReadHeaderLine turns it back into an
    // empty optional.
    std::string save = "none";
    if (start.save) {
        // prefs.json's layout is spaces and line breaks outside its strings, which hold no raw line breaks.
        save.clear();
        for (const char c : *start.save)
            if (c != '\n' && c != '\r')
                save += c;
    }
    // Each value fills one line under the verb ReadHeaderLine expects, so the two functions have
    // to change together.
    return "# A Yolkworks replay: `yolkworks --replay FILE --headless` plays it and checks its final state.\n"
           "replay " + std::to_string(FORMAT_VERSION) + "\n"
           "build " + start.build + "\n"
           "seed " + std::to_string(start.seed) + "\n"
           "screen " + ScreenWords(start.screenWidth, start.screenHeight, start.safeArea, start.pixelRatio) + "\n"
           "ads " + start.adsMode + "\n"
           "language " + std::to_string(start.language) + "\n"
           "saves " + (start.readOnly ? "off" : "on") + "\n"
           "start " + FloatText(start.time) + " " + std::to_string(start.frame) + "\n"
           "save " + save + "\n";
}

std::string FormatEnd(const nlohmann::json& comparableState)
{
    // dump() without an indent puts the state on a single line, as ReadTrailer needs. The argument
    // must already have passed through ComparableState, because nothing is removed here.
    return "end\ndigest " + StateDigest(comparableState) + "\nstate " + comparableState.dump() + "\n";
}

nlohmann::json ComparableState(nlohmann::json state)
{
    // Erasing by key is only valid on an object, so other values are returned as they came.
    if (!state.is_object())
        return state;
    // Erasing a key that is absent does nothing, so reports may lack some of these.
    for (const char* member : {"log", "saveDir", "window", "storage"})
        state.erase(member);
    if (auto saves = state.find("saves"); saves != state.end() && saves->is_object()) {
        saves->erase("toDisk");
        saves->erase("offTheFrame");
    }
    // Whether a sound device is open tells where the game ran (a browser after the first touch, a window with
    // speakers), not what it did: the sounds it played are counted either way.
    if (auto audio = state.find("audio"); audio != state.end() && audio->is_object())
        audio->erase("device");
    // Runs through all nested levels, unlike the removals above, which apply to fixed places.
    DropTiming(state);
    return state;
}

std::string StateDigest(const nlohmann::json& comparable)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The hash covers the dumped text, whose object keys are sorted, so the order in which members
    // were added does not matter. Bytes are taken as unsigned because a negative char would be
    // sign-extended and disturb the upper bits.
    for (const unsigned char c : comparable.dump()) {
        hash ^= c;
        // Overflow wraps modulo 2^64, which unsigned arithmetic guarantees. Changing a constant or
        // the order of the two steps would make the digests in existing files stop matching.
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminating zero; the format pads with leading zeros, so ReadTrailer
    // can insist on exactly 16.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<std::string> Differences(const nlohmann::json& recorded, const nlohmann::json& replayed, size_t most)
{
    std::vector<std::string> found;
    // Paths start from an empty root, so two differing plain values give one empty path. Equality
    // shows as an empty list, not an empty path.
    Collect(recorded, replayed, "", most, found);
    return found;
}

}  // namespace driver
