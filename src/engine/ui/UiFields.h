#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

// Template field readers shared by the UI widgets. A field that is missing or of the wrong shape leaves the
// value as it was, so a template names only what differs from the defaults.
void ReadVec2(const nlohmann::json& fields, std::string_view key, Vec2& value);
void ReadFloat(const nlohmann::json& fields, std::string_view key, float& value);
void ReadBool(const nlohmann::json& fields, std::string_view key, bool& value);
void ReadInt(const nlohmann::json& fields, std::string_view key, int& value);
// [r, g, b] or [r, g, b, a], each 0..1.
void ReadColor(const nlohmann::json& fields, std::string_view key, float& r, float& g, float& b, float& a);

}  // namespace engine
