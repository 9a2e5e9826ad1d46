/*
 * Copies typed values out of JSON template fields into variables that already hold their defaults.
 * Each reader looks its key up through Field, checks the JSON type, and writes only if the check
 * passes. Because of that check, get() is not called on a mismatched type and does not throw.
 */
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

const nlohmann::json* Field(const nlohmann::json& fields, std::string_view key)
{
    if (!fields.is_object())
        return nullptr;
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : &*it;
}

// Every element must be a number, even those past minSize; longer arrays pass, and ReadVec2 then
// uses just the first two.
bool IsNumberArray(const nlohmann::json& value, size_t minSize)
{
    if (!value.is_array() || value.size() < minSize)
        return false;
    for (const auto& item : value)
        if (!item.is_number())
            return false;
    return true;
}

}  // namespace

void ReadVec2(const nlohmann::json& fields, std::string_view key, Vec2& value)
{
    const nlohmann::json* field = Field(fields, key);
    if (field && IsNumberArray(*field, 2))
        value = {(*field)[0].get<float>(), (*field)[1].get<float>()};
}

void ReadFloat(const nlohmann::json& fields, std::string_view key, float& value)
{
    if (const nlohmann::json* field = Field(fields, key); field && field->is_number())
        value = field->get<float>();
}

void ReadBool(const nlohmann::json& fields, std::string_view key, bool& value)
{
    if (const nlohmann::json* field = Field(fields, key); field && field->is_boolean())
        value = field->get<bool>();
}

void ReadInt(const nlohmann::json& fields, std::string_view key, int& value)
{
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and is
    // ignored.
    if (const nlohmann::json* field = Field(fields, key); field && field->is_number_integer())
        value = field->get<int>();
}

void ReadColor(const nlohmann::json& fields, std::string_view key, float& r, float& g, float& b, float& a)
{
    const nlohmann::json* field = Field(fields, key);
    if (!field || !IsNumberArray(*field, 3))
        return;
    r = (*field)[0].get<float>();
    g = (*field)[1].get<float>();
    b = (*field)[2].get<float>();
    // A three-part colour sets alpha to 1 instead of keeping the old one: [1, 0, 0] over an alpha
    // of 0.5 ends fully opaque.
    a = field->size() > 3 ? (*field)[3].get<float>() : 1.0f;
}

}  // namespace engine
