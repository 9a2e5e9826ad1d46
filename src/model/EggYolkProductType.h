#pragma once

#include "app/EnumNames.h"

#include <array>
#include <string_view>

namespace model {

// The egg yolk product lines; a line's ID is its product type's number (4-6, after the white lines).
enum class EggYolkProductType : int {
    Mayonnaise = 4,
    EggTart = 5,
    Cookie = 6,
};

constexpr std::array<EggYolkProductType, 3> ALL_EGG_YOLK_PRODUCT_TYPES = {
    EggYolkProductType::Mayonnaise, EggYolkProductType::EggTart, EggYolkProductType::Cookie};

inline constexpr app::EnumName<EggYolkProductType> EGG_YOLK_PRODUCT_TYPE_NAMES[] = {
    {EggYolkProductType::Mayonnaise, "Mayonnaise"},
    {EggYolkProductType::EggTart, "EggTart"},
    {EggYolkProductType::Cookie, "Cookie"},
};

constexpr std::string_view ToString(EggYolkProductType type)
{
    return app::NameOf(EGG_YOLK_PRODUCT_TYPE_NAMES, type, "Unknown");
}

}  // namespace model
