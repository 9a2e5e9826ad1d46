/*
 * Gives each bus message its text name through one table that pairs enumerators with strings,
 * which ToString searches with the shared NameOf helper. The enumeration's numbers play no part in
 * the text.
 */
#include "app/SendType.h"

#include "app/EnumNames.h"

namespace app {

// Each string repeats its enumerator's spelling exactly, "SignChane" included, and the rows follow
// the numbering from 1 to 47. Nothing here makes the compiler compare the table with the
// enumeration, so a new message needs its row added by hand together with the enumerator and
// SEND_TYPE_COUNT.
constexpr EnumName<SendType> SEND_TYPE_NAMES[] = {
    {SendType::TimeUpdate, "TimeUpdate"},
    {SendType::LoadingProgress, "LoadingProgress"},
    {SendType::SignChane, "SignChane"},
    {SendType::GradeChange, "GradeChange"},
    {SendType::ExpChange, "ExpChange"},
    {SendType::GoldChange, "GoldChange"},
    {SendType::ScoreChange, "ScoreChange"},
    {SendType::RoleChange, "RoleChange"},
    {SendType::SignDayChange, "SignDayChange"},
    {SendType::TryUnLockItem, "TryUnLockItem"},
    {SendType::UnLockItemSuccess, "UnLockItemSuccess"},
    {SendType::UseItemChange, "UseItemChange"},
    {SendType::TaskComplete, "TaskComplete"},
    {SendType::TaskValueChange, "TaskValueChange"},
    {SendType::LangChange, "LangChange"},
    {SendType::PointerDown, "PointerDown"},
    {SendType::Drag, "Drag"},
    {SendType::PointerUp, "PointerUp"},
    {SendType::FactoryChange, "FactoryChange"},
    {SendType::MachineUnlock, "MachineUnlock"},
    {SendType::UpgradeDataChange, "UpgradeDataChange"},
    {SendType::CreateChicken, "CreateChicken"},
    {SendType::MachineProduct, "MachineProduct"},
    {SendType::ProcessingEgg, "ProcessingEgg"},
    {SendType::AddEggWhite, "AddEggWhite"},
    {SendType::AddEggYolk, "AddEggYolk"},
    {SendType::AddEggWhiteJar, "AddEggWhiteJar"},
    {SendType::AddEggYolkJar, "AddEggYolkJar"},
    {SendType::ProcessEggWhite, "ProcessEggWhite"},
    {SendType::ProcessEggYolk, "ProcessEggYolk"},
    {SendType::AddEggWhiteProductJar, "AddEggWhiteProductJar"},
    {SendType::AddEggYolkProductJar, "AddEggYolkProductJar"},
    {SendType::ShowFlyReward, "ShowFlyReward"},
    {SendType::AddEggWhiteProduct, "AddEggWhiteProduct"},
    {SendType::AddEggYolkProduct, "AddEggYolkProduct"},
    {SendType::HideFlyReward, "HideFlyReward"},
    {SendType::SaveGame, "SaveGame"},
    {SendType::RefreshSpeed, "RefreshSpeed"},
    {SendType::SpeedBoostOpen, "SpeedBoostOpen"},
    {SendType::IncomeBoostOpen, "IncomeBoostOpen"},
    {SendType::OpenBoost, "OpenBoost"},
    {SendType::OpenIncomeBoost, "OpenIncomeBoost"},
    {SendType::AddPlate, "AddPlate"},
    {SendType::CatchEgg, "CatchEgg"},
    {SendType::FactoryCoinChange, "FactoryCoinChange"},
    {SendType::LineDataChange, "LineDataChange"},
    {SendType::CheckTutorial, "CheckTutorial"},
};

// Being in the enumeration's own namespace, this is the overload that KeyText in LocalSave finds
// by argument-dependent lookup. If a message is ever used as a save key, its string becomes the
// stored key, and changing that string would lose sight of the value saved under the old one.
std::string_view ToString(SendType type) { return NameOf(SEND_TYPE_NAMES, type, ""); }

}  // namespace app
