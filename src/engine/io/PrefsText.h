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
// as empty. Text that is not a JSON object of these three kinds is refused as a whole, with the reason in
// words; within a kind, a value that does not fit it (an int beyond 32 bits or with a fraction, a float beyond
// the float range, a number for a string, a number beyond the double range anywhere) is left out on its own,
// and a whole number written as 3.0 reads as the int 3.
class PrefsText {
public:
    // Floats that are not finite have no JSON form: they are left out, with a warning naming the key.
    static std::string Format(const PrefsValues& values);
    // `leftOut` gets one line for each value left out, naming its kind and key.
    static std::optional<PrefsValues> Parse(std::string_view text, std::string& reason,
                                            std::vector<std::string>& leftOut);
    static std::string FloatText(float value);
};

}  // namespace engine
