/*
 * Numbers the egg white lines and names them for text output. FactoryInfo builds its white lines
 * by walking the list below, so a type left out of it gets no line.
 */
#pragma once

#include "app/EnumNames.h"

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

inline constexpr app::EnumName<EggWhiteProductType> EGG_WHITE_PRODUCT_TYPE_NAMES[] = {
    {EggWhiteProductType::ProteinPowder, "ProteinPowder"},
    {EggWhiteProductType::Mask, "Mask"},
    {EggWhiteProductType::ProteinBar, "ProteinBar"},
};

constexpr std::string_view ToString(EggWhiteProductType type)
{
    // A type without a table entry gives "Unknown"; these names have no spaces, unlike the titles
    // from GetTitle.
    return app::NameOf(EGG_WHITE_PRODUCT_TYPE_NAMES, type, "Unknown");
}

}  // namespace model
