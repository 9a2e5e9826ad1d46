#include "app/SendType.h"

namespace app {

std::string_view ToString(SendType type)
{
    switch (type) {
    case SendType::TimeUpdate: return "TimeUpdate";
    case SendType::LoadingProgress: return "LoadingProgress";
    case SendType::SignChane: return "SignChane";
    case SendType::GradeChange: return "GradeChange";
    case SendType::ExpChange: return "ExpChange";
    case SendType::GoldChange: return "GoldChange";
    case SendType::ScoreChange: return "ScoreChange";
    case SendType::RoleChange: return "RoleChange";
    case SendType::SignDayChange: return "SignDayChange";
    case SendType::TryUnLockItem: return "TryUnLockItem";
    case SendType::UnLockItemSuccess: return "UnLockItemSuccess";
    case SendType::UseItemChange: return "UseItemChange";
    case SendType::TaskComplete: return "TaskComplete";
    case SendType::TaskValueChange: return "TaskValueChange";
    case SendType::LangChange: return "LangChange";
    case SendType::PointerDown: return "PointerDown";
    case SendType::Drag: return "Drag";
    case SendType::PointerUp: return "PointerUp";
    case SendType::FactoryChange: return "FactoryChange";
    case SendType::MachineUnlock: return "MachineUnlock";
    case SendType::UpgradeDataChange: return "UpgradeDataChange";
    case SendType::CreateChicken: return "CreateChicken";
    case SendType::MachineProduct: return "MachineProduct";
    case SendType::ProcessingEgg: return "ProcessingEgg";
    case SendType::AddEggWhite: return "AddEggWhite";
    case SendType::AddEggYolk: return "AddEggYolk";
    case SendType::AddEggWhiteJar: return "AddEggWhiteJar";
    case SendType::AddEggYolkJar: return "AddEggYolkJar";
    case SendType::ProcessEggWhite: return "ProcessEggWhite";
    case SendType::ProcessEggYolk: return "ProcessEggYolk";
    case SendType::AddEggWhiteProductJar: return "AddEggWhiteProductJar";
    case SendType::AddEggYolkProductJar: return "AddEggYolkProductJar";
    case SendType::ShowFlyReward: return "ShowFlyReward";
    case SendType::AddEggWhiteProduct: return "AddEggWhiteProduct";
    case SendType::AddEggYolkProduct: return "AddEggYolkProduct";
    case SendType::HideFlyReward: return "HideFlyReward";
    case SendType::SaveGame: return "SaveGame";
    case SendType::RefreshSpeed: return "RefreshSpeed";
    case SendType::SpeedBoostOpen: return "SpeedBoostOpen";
    case SendType::IncomeBoostOpen: return "IncomeBoostOpen";
    case SendType::OpenBoost: return "OpenBoost";
    case SendType::OpenIncomeBoost: return "OpenIncomeBoost";
    case SendType::AddPlate: return "AddPlate";
    case SendType::CatchEgg: return "CatchEgg";
    case SendType::FactoryCoinChange: return "FactoryCoinChange";
    case SendType::LineDataChange: return "LineDataChange";
    case SendType::CheckTutorial: return "CheckTutorial";
    }
    return "";
}

}  // namespace app
