#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the engine reads JSON it did not write itself (saves, templates, scenes). It differs from a
// plain nlohmann::json::parse in two ways that keep outside bytes from stopping the game:
//   - a number beyond the double range (1e400, or an integer of 400 digits) reads as null, a wrong value for
//     whoever reads it, instead of an exception nobody expects;
//   - nesting deeper than maxDepth is refused, so nothing that walks the tree recursively can run out of stack.
class Json {
public:
    static constexpr int maxDepth = 512;

    struct Failure {
        std::string reason;
        std::size_t byte = 0;   // where the text went wrong
    };
    // The parsed value, or nothing with `failure` filled in.
    static std::optional<nlohmann::json> Parse(std::string_view text, Failure& failure);
};

}  // namespace engine
