// The quick JSON reader against nlohmann's parser: whatever the reader takes, nlohmann takes too and builds
// the very same tree (value types included); whatever nlohmann refuses, the reader declines.
#include "FuzzInput.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>

namespace {

bool SameTree(const nlohmann::json& a, const nlohmann::json& b)
{
    // Types are compared first because nlohmann's == converts between number types: an integer 1
    // and a float 1.0 would pass as equal.
    if (a.type() != b.type())
        return false;
    // The bits are compared because == takes 0.0 and -0.0 for equal.
    if (a.is_number_float())
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // Objects keep their keys sorted, so equal trees show both iterators the same key at each
        // step; the size check above keeps ib from passing its end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !SameTree(*ia, *ib))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameTree(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    const auto quick = engine::JsonReader::Read(text, engine::Json::maxDepth);
    nlohmann::json careful;
    bool accepted = true;
    try {
        careful = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        accepted = false;
    }
    // The check runs one way: a text that only the reader declines is no failure.
    if (quick && !accepted)
        fuzz::Broken("the reader took a text nlohmann refuses");
    // Broken does not return, so whenever quick holds a tree here, careful holds a parsed one too.
    if (quick && !SameTree(*quick, careful))
        fuzz::Broken("the reader built another tree than nlohmann");
    return 0;
}
