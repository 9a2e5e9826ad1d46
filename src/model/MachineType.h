#pragma once

#include "app/EnumNames.h"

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

inline constexpr app::EnumName<MachineType> MACHINE_TYPE_NAMES[] = {
    {MachineType::HenRoost, "HenRoost"},
    {MachineType::CollectArm, "CollectArm"},
    {MachineType::EggProcessing, "EggProcessing"},
    {MachineType::EggWhiteProduct, "EggWhiteProduct"},
    {MachineType::EggYolkProduct, "EggYolkProduct"},
};

constexpr std::string_view ToString(MachineType type) { return app::NameOf(MACHINE_TYPE_NAMES, type, "Unknown"); }

}  // namespace model
