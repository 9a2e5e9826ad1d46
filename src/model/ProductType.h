#pragma once

#include "app/EnumNames.h"

#include <string_view>

namespace model {

// The kinds of moving item between machines (the scene names its items by text; this is the declared list).
enum class ProductType : int {
    Egg = 0,
    EggWhite = 1,
    EggYolk = 2,
    EggWhiteJar = 3,
    EggYolkJar = 4,
    Mask = 5,
    ProteinBar = 6,
    ProteinPowder = 7,
    EggTart = 8,
    Cookie = 9,
    Mayonnaise = 10,
};

inline constexpr app::EnumName<ProductType> PRODUCT_TYPE_NAMES[] = {
    {ProductType::Egg, "Egg"},
    {ProductType::EggWhite, "EggWhite"},
    {ProductType::EggYolk, "EggYolk"},
    {ProductType::EggWhiteJar, "EggWhiteJar"},
    {ProductType::EggYolkJar, "EggYolkJar"},
    {ProductType::Mask, "Mask"},
    {ProductType::ProteinBar, "ProteinBar"},
    {ProductType::ProteinPowder, "ProteinPowder"},
    {ProductType::EggTart, "EggTart"},
    {ProductType::Cookie, "Cookie"},
    {ProductType::Mayonnaise, "Mayonnaise"},
};

constexpr std::string_view ToString(ProductType type) { return app::NameOf(PRODUCT_TYPE_NAMES, type, "Unknown"); }

}  // namespace model
