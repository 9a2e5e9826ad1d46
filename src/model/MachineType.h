#pragma once

#include <string_view>

namespace model {

// The kinds of machine a factory holds. The enumerator names are part of the unlock save keys.
enum class MachineType : int {
    HenRoost = 0,
    CollectArm = 1,
    EggProcessing = 2,
    EggWhiteProduct = 3,
    EggYolkProduct = 4,
};

constexpr std::string_view ToString(MachineType type)
{
    switch (type) {
    case MachineType::HenRoost: return "HenRoost";
    case MachineType::CollectArm: return "CollectArm";
    case MachineType::EggProcessing: return "EggProcessing";
    case MachineType::EggWhiteProduct: return "EggWhiteProduct";
    case MachineType::EggYolkProduct: return "EggYolkProduct";
    }
    return "Unknown";
}

}  // namespace model
