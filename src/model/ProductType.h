#pragma once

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

constexpr std::string_view ToString(ProductType type)
{
    switch (type) {
    case ProductType::Egg: return "Egg";
    case ProductType::EggWhite: return "EggWhite";
    case ProductType::EggYolk: return "EggYolk";
    case ProductType::EggWhiteJar: return "EggWhiteJar";
    case ProductType::EggYolkJar: return "EggYolkJar";
    case ProductType::Mask: return "Mask";
    case ProductType::ProteinBar: return "ProteinBar";
    case ProductType::ProteinPowder: return "ProteinPowder";
    case ProductType::EggTart: return "EggTart";
    case ProductType::Cookie: return "Cookie";
    case ProductType::Mayonnaise: return "Mayonnaise";
    }
    return "Unknown";
}

}  // namespace model
