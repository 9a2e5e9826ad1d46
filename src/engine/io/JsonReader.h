#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// The quick way through well-formed JSON: one pass that builds the same tree nlohmann::json::parse builds
// (the same value types, integers as signed or unsigned as it chooses, the last of two equal keys kept), at
// a few times its speed, which is most of the game's start-up. It declines, giving nothing, whenever the text
// needs more care than that: any syntax error, a byte order mark, a number beyond the double range (or one
// that underflows it) and nesting deeper than `maxDepth`; Json::Parse then takes the careful path, which says
// what is wrong and where.
class JsonReader {
public:
    static std::optional<nlohmann::json> Read(std::string_view text, int maxDepth);
};

}  // namespace engine
