#pragma once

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

constexpr std::array<UpgradeDataType, 10> ALL_UPGRADE_DATA_TYPES = {
    UpgradeDataType::FrequencyOfChickens, UpgradeDataType::NumberOfEggs,
    UpgradeDataType::ArmWorkingSpeed, UpgradeDataType::ProcessingStorageLimit,
    UpgradeDataType::ProcessingWorkProcess, UpgradeDataType::EggWhiteStorageLimit,
    UpgradeDataType::EggYolkStorageLimit, UpgradeDataType::ProductWorkProcess,
    UpgradeDataType::EggWhiteSalePrice, UpgradeDataType::EggYolkSalePrice,
};

constexpr std::string_view ToString(UpgradeDataType type)
{
    switch (type) {
    case UpgradeDataType::FrequencyOfChickens: return "FrequencyOfChickens";
    case UpgradeDataType::NumberOfEggs: return "NumberOfEggs";
    case UpgradeDataType::ArmWorkingSpeed: return "ArmWorkingSpeed";
    case UpgradeDataType::ProcessingStorageLimit: return "ProcessingStorageLimit";
    case UpgradeDataType::ProcessingWorkProcess: return "ProcessingWorkProcess";
    case UpgradeDataType::EggWhiteStorageLimit: return "EggWhiteStorageLimit";
    case UpgradeDataType::EggYolkStorageLimit: return "EggYolkStorageLimit";
    case UpgradeDataType::ProductWorkProcess: return "ProductWorkProcess";
    case UpgradeDataType::EggWhiteSalePrice: return "EggWhiteSalePrice";
    case UpgradeDataType::EggYolkSalePrice: return "EggYolkSalePrice";
    }
    return "Unknown";
}

}  // namespace model
