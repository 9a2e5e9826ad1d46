#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

// The smallest and largest number a member may hold, both included.
struct NumberBounds {
    double min;
    double max;
};

// Checked reading of the members of a JSON object that came from a file (a clip, a controller, a particle
// preset). nlohmann's value(key, default) throws on a member of another type, and the exception then takes
// down whatever was being built; get<int>() of 1e10 is an undefined cast. These readers never throw and never
// cast a number that does not fit.
// Each one leaves `out` as it is and returns true when the member is absent, so `out` keeps the loader's
// default. A member that is there but of the wrong type or beyond its bounds leaves `out` as it is too, and
// returns false with `error` saying which member it is and what it should be:
//   "loop" is true or false, not "yes"
//   "burst" is a whole number from 0 to 100000, not "4"
// so a wrong type reads as malformed in the same words as a wrong value. `object` must be a JSON object, and
// the bounds of an int member lie within the int range, those of a float member within the float range.
bool ReadMember(const nlohmann::json& object, std::string_view key, bool& out, std::string& error);
bool ReadMember(const nlohmann::json& object, std::string_view key, std::string& out, std::string& error);
bool ReadMember(const nlohmann::json& object, std::string_view key, int& out, NumberBounds bounds, std::string& error);
bool ReadMember(const nlohmann::json& object, std::string_view key, float& out, NumberBounds bounds, std::string& error);

// A number within `bounds` (which keeps it finite), as a float; false for anything else, `out` left as it is.
bool ReadNumber(const nlohmann::json& value, NumberBounds bounds, float& out);
// "from 0 to 100", and "a number from 0 to 100" (the rule of ReadNumber), for error texts.
std::string RangeText(NumberBounds bounds);
std::string NumberRule(NumberBounds bounds);
// A value as an error text shows it: numbers, texts, true, false and null as written, lists and objects by
// kind ("a list", "an object"), so a long value never floods the log.
std::string Shown(const nlohmann::json& value);

}  // namespace engine
