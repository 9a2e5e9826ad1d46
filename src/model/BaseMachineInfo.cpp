/*
 * Keeps a machine's price and unlock flag and carries out its purchase. Construction reads the
 * saved flag and works out a first price; TryUnlock later checks the gold, pays and hands over to
 * Unlock, which saves the flag before anything else hears of it. Unlock itself neither checks nor
 * charges, so calling it directly gives the machine away.
 */
#include "model/BaseMachineInfo.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/core/Log.h"
#include "model/CurrencyMgr.h"
#include "model/EconomyHooks.h"
#include "model/FactoryInfo.h"
#include "model/SaveKey.h"

#include <cmath>

namespace model {

BaseMachineInfo::BaseMachineInfo(FactoryInfo& factory, MachineType kind, int id)
    : FactoryID(factory.FactoryID), factoryInfo(factory), machineType(kind), ID(id),
      saveKey(FormatSaveKey(UNLOCK_KEY, {std::to_string(FactoryID), ToString(machineType), std::to_string(ID)}))
{
    ReadUnlockFlag();
    // baseCost and costMul still hold their defaults here, giving 10 x 1^ID = 10, so a subclass
    // that sets its own must call GetCost again: arm 2 then costs 10 x 5^2 = 250.
    cost = GetCost();
}

// Only the int 1 means unlocked; anything else a foreign or hand-edited save holds reads as locked.
void BaseMachineInfo::ReadUnlockFlag()
{
    const int stored = app::LocalSave::GetInt(saveKey, 0);
    if (stored != 0 && stored != 1)
        engine::LogWarning(saveKey + ": saved unlock flag " + std::to_string(stored) + " is not 0 or 1, reading it as locked");
    m_isUnlock = stored == 1;
}

void BaseMachineInfo::SetIsUnlock(bool value)
{
    m_isUnlock = value;
    app::LocalSave::SetBool(saveKey, value);
}

double BaseMachineInfo::GetCost() const { return baseCost * std::pow(static_cast<double>(costMul), ID); }

bool BaseMachineInfo::CanUnlock() const { return CanUnlockWith(CurrencyMgr::Instance().Gold()); }

void BaseMachineInfo::TryUnlock()
{
    if (!CanUnlock())
        return;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // CanUnlock has ruled out an unlocked machine and a price above the gold, so nothing is paid
    // twice.
    currency.SetGold(currency.Gold() - cost);
    Unlock();
}

void BaseMachineInfo::Unlock()
{
    SetIsUnlock(true);
    EconomyHooks& hooks = Hooks();
    switch (machineType) {
    case MachineType::EggWhiteProduct:
    case MachineType::EggYolkProduct:
        // The window shows the line's own price; 1000 only stands in for it.
        hooks.OpenNewProductWindow(machineType, ID, 1000.0);
        hooks.CustomEvent("EggProductUnlock", {ID});
        break;
    case MachineType::EggProcessing:
        if (ID == 1)
            hooks.OpenNewProductWindow(machineType, 1, 100.0);
        hooks.CustomEvent("EggProcessingUnlock", {ID});
        break;
    case MachineType::CollectArm:
        hooks.CustomEvent("MachineArmUnlock", {ID});
        if (ID == 2)
            hooks.OpenRateWindow();
        break;
    case MachineType::HenRoost:
        break;
    }
    if (machineType == MachineType::EggProcessing && ID >= 2)
        hooks.ShowInterstitial();
    // Comes after the flag and before the message, so MachineUnlock handlers find the income
    // already refreshed.
    factoryInfo.RefreshPerSecondIncome();
    app::Send::SendMsg(app::SendType::MachineUnlock, {FactoryID, machineType, ID});
}

}  // namespace model
