#pragma once

#include "app/BroadcastCallBack.h"

#include <string>
#include <string_view>

namespace app {

// Fills "{0}", "{1}", ... in `format` with the values' texts (ints, floats, doubles, bools and texts;
// numbers as the invariant culture writes them). "{{" and "}}" are literal braces; a placeholder without a
// value, or of a type without a text, stays as it is.
std::string FormatWithValues(std::string_view format, Payload values);

}  // namespace app
