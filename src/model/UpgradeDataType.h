/*
 * Defines the attribute kinds together with a list for looping over them and a table giving their
 * names as text. UpgradeData puts that text into its save keys through ToString. The enum, the
 * list and the table are separate, so a new kind has to be added to all three.
 */
#pragma once

#include "app/EnumNames.h"

#include <array>
#include <string_view>

namespace model {

// The ten upgradeable attributes. The enumerator names are part of the level save keys.
enum class UpgradeDataType : int {
    FrequencyOfChickens = 0,
    NumberOfEggs = 1,
    ArmWorkingSpeed = 2,
    ProcessingStorageLimit = 3,
    ProcessingWorkProcess = 4,
    EggWhiteStorageLimit = 5,
    EggYolkStorageLimit = 6,
    ProductWorkProcess = 7,
    EggWhiteSalePrice = 8,
    EggYolkSalePrice = 9,
};

// The size is fixed by hand. Too many entries do not compile, but too few leave the rest zero,
// which reads as another FrequencyOfChickens.
constexpr std::array<UpgradeDataType, 10> ALL_UPGRADE_DATA_TYPES = {
    UpgradeDataType::FrequencyOfChickens, UpgradeDataType::NumberOfEggs,
    UpgradeDataType::ArmWorkingSpeed, UpgradeDataType::ProcessingStorageLimit,
    UpgradeDataType::ProcessingWorkProcess, UpgradeDataType::EggWhiteStorageLimit,
    UpgradeDataType::EggYolkStorageLimit, UpgradeDataType::ProductWorkProcess,
    UpgradeDataType::EggWhiteSalePrice, UpgradeDataType::EggYolkSalePrice,
};

// Renaming a text here changes the save key, so levels stored under the old name are no longer
// found.
inline constexpr app::EnumName<UpgradeDataType> UPGRADE_DATA_TYPE_NAMES[] = {
    {UpgradeDataType::FrequencyOfChickens, "FrequencyOfChickens"},
    {UpgradeDataType::NumberOfEggs, "NumberOfEggs"},
    {UpgradeDataType::ArmWorkingSpeed, "ArmWorkingSpeed"},
    {UpgradeDataType::ProcessingStorageLimit, "ProcessingStorageLimit"},
    {UpgradeDataType::ProcessingWorkProcess, "ProcessingWorkProcess"},
    {UpgradeDataType::EggWhiteStorageLimit, "EggWhiteStorageLimit"},
    {UpgradeDataType::EggYolkStorageLimit, "EggYolkStorageLimit"},
    {UpgradeDataType::ProductWorkProcess, "ProductWorkProcess"},
    {UpgradeDataType::EggWhiteSalePrice, "EggWhiteSalePrice"},
    {UpgradeDataType::EggYolkSalePrice, "EggYolkSalePrice"},
};

constexpr std::string_view ToString(UpgradeDataType type)
{
    return app::NameOf(UPGRADE_DATA_TYPE_NAMES, type, "Unknown");
}

}  // namespace model
