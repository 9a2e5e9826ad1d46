#pragma once

#include <string_view>

namespace engine {

// The bare, unqualified name of a type ("CoDelegator" for app::CoDelegator), read from the compiler's
// own signature text so no class has to repeat its name.
template <class T>
constexpr std::string_view BareTypeName()
{
    std::string_view s = __PRETTY_FUNCTION__;
    const auto start = s.find("T = ") + 4;
    auto end = s.find_first_of(";]", start);
    s = s.substr(start, end - start);
    if (const auto lt = s.find('<'); lt != std::string_view::npos)
        s = s.substr(0, lt);
    if (const auto colon = s.rfind("::"); colon != std::string_view::npos)
        s = s.substr(colon + 2);
    return s;
}

}  // namespace engine
