/*
 * Defines the keys that Send uses to pick a handler list, with their count and their conversion to
 * text.
 */
#pragma once

#include <string_view>

namespace app {

// Every message of the bus. The numbers are part of the game's protocol: never renumber.
enum class SendType : int {
    // Numbering starts at 1, so a value-initialized SendType equals no message.
    TimeUpdate = 1,
    LoadingProgress = 2,
    SignChane = 3,
    GradeChange = 4,
    ExpChange = 5,
    GoldChange = 6,
    ScoreChange = 7,
    RoleChange = 8,
    SignDayChange = 9,
    TryUnLockItem = 10,
    UnLockItemSuccess = 11,
    UseItemChange = 12,
    TaskComplete = 13,
    TaskValueChange = 14,
    LangChange = 15,
    PointerDown = 16,
    Drag = 17,
    PointerUp = 18,
    FactoryChange = 19,
    MachineUnlock = 20,
    UpgradeDataChange = 21,
    CreateChicken = 22,
    MachineProduct = 23,
    ProcessingEgg = 24,
    AddEggWhite = 25,
    AddEggYolk = 26,
    AddEggWhiteJar = 27,
    AddEggYolkJar = 28,
    ProcessEggWhite = 29,
    ProcessEggYolk = 30,
    AddEggWhiteProductJar = 31,
    AddEggYolkProductJar = 32,
    ShowFlyReward = 33,
    AddEggWhiteProduct = 34,
    AddEggYolkProduct = 35,
    HideFlyReward = 36,
    SaveGame = 37,
    RefreshSpeed = 38,
    SpeedBoostOpen = 39,
    IncomeBoostOpen = 40,
    OpenBoost = 41,
    OpenIncomeBoost = 42,
    AddPlate = 43,
    CatchEgg = 44,
    FactoryCoinChange = 45,
    LineDataChange = 46,
    CheckTutorial = 47,
};

// Equals the highest number because the values run from 1 without gaps. A new message would take
// 48, and this count would become 48 with it; it is not derived from the enumeration.
constexpr int SEND_TYPE_COUNT = 47;

std::string_view ToString(SendType type);

}  // namespace app
