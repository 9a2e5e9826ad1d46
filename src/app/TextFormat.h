#pragma once

#include "app/BroadcastCallBack.h"

#include <chrono>
#include <string>
#include <string_view>

namespace app {

// Fills "{0}", "{1}", ... in `format` with the values' texts (ints, floats, doubles, bools and texts;
// numbers as the invariant culture writes them). "{{" and "}}" are literal braces; a placeholder without a
// value, or of a type without a text, stays as it is.
std::string FormatWithValues(std::string_view format, Payload values);

// A date and time as the "en-US" culture writes it by default, the form the saves keep dates in:
// "12/21/2026 3:04:05 PM" (month/day/year, a 12-hour clock, midnight as "12:00:00 AM"). The time is taken as
// it is, without a time zone.
std::string DateTimeText(std::chrono::sys_seconds time);

}  // namespace app
