#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Everything the preference store holds, one map per kind of value.
struct PrefsValues {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
};

// The text of `prefs.json`, made for people to read and edit:
//   {
//     "int": { "Grade": 1 },
//     "float": { "volume": 0.8 },
//     "string": { "Gold": "120" }
//   }
// pretty-printed with keys in byte order, so one store always gives the same bytes. A float is written with
// the fewest digits that read back (as a double, then narrowed) to the very same float. A missing kind reads
// as empty. Text that is not a JSON object is refused as a whole, with the reason in words. Anything less
// costs only itself, with a line in `leftOut`: a member beside the three kinds is ignored, a kind that is no
// object reads as empty, and within a kind a value that does not fit it (an int beyond 32 bits or with a
// fraction, a float beyond the float range, a number for a string, a number beyond the double range anywhere)
// is left out on its own; a whole number written as 3.0 reads as the int 3.
class PrefsText {
public:
    // Compact is the same text without the spaces and line breaks, for a store too large to be read back
    // once indented (an indented member costs six bytes more).
    enum class Layout { Pretty, Compact };
    // Floats that are not finite have no JSON form: they are left out, with a warning naming the key.
    static std::string Format(const PrefsValues& values, Layout layout = Layout::Pretty);
    // `leftOut` gets one line for each value, kind or member left out, naming it.
    static std::optional<PrefsValues> Parse(std::string_view text, std::string& reason,
                                            std::vector<std::string>& leftOut);
    static std::string FloatText(float value);
};

}  // namespace engine
