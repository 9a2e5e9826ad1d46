#pragma once

#include <array>
#include <string_view>

namespace model {

// The egg white product lines; a line's ID is its product type's number.
enum class EggWhiteProductType : int {
    ProteinPowder = 1,
    Mask = 2,
    ProteinBar = 3,
};

constexpr std::array<EggWhiteProductType, 3> ALL_EGG_WHITE_PRODUCT_TYPES = {
    EggWhiteProductType::ProteinPowder, EggWhiteProductType::Mask, EggWhiteProductType::ProteinBar};

constexpr std::string_view ToString(EggWhiteProductType type)
{
    switch (type) {
    case EggWhiteProductType::ProteinPowder: return "ProteinPowder";
    case EggWhiteProductType::Mask: return "Mask";
    case EggWhiteProductType::ProteinBar: return "ProteinBar";
    }
    return "Unknown";
}

}  // namespace model
