#pragma once

#include "model/MachineType.h"

#include <string>
#include <string_view>

namespace model {

class FactoryInfo;

// The model of one machine of a factory: its kind and number, its unlock price and saved unlock flag, and the
// timers its subclass runs when the factory ticks it. A locked machine ignores its tick. Unlocking is the only
// lasting change and is never reversed.
class BaseMachineInfo {
public:
    static constexpr std::string_view UNLOCK_KEY = "Factory_{0}_{1}_{2}";

    BaseMachineInfo(FactoryInfo& factory, MachineType kind, int id);
    BaseMachineInfo(const BaseMachineInfo&) = delete;
    BaseMachineInfo& operator=(const BaseMachineInfo&) = delete;
    virtual ~BaseMachineInfo() = default;

    // One frame; `speed` is the factory manager's speed factor (1, or 2 during a speed boost).
    virtual void Update(float /*speed*/) {}
    // Extension points of the machine protocol; no machine of the game uses them.
    virtual void Product() {}
    virtual void GetRawMaterial() {}

    bool IsUnlock() const { return m_isUnlock; }
    // Stores the flag and writes it under the unlock key at once.
    void SetIsUnlock(bool value);
    const std::string& GetSaveKey() const { return saveKey; }
    // baseCost x costMul^ID.
    double GetCost() const;
    bool CanUnlock() const;
    // CanUnlock with the player's gold read once by the caller (a search over every machine).
    bool CanUnlockWith(double gold) const { return cost <= gold && !m_isUnlock; }
    // Pays and unlocks when CanUnlock; otherwise does nothing (the views disable their buttons).
    void TryUnlock();
    // Saves the flag, tells the windows, ads and analytics, refreshes the factory's income, then sends
    // MachineUnlock.
    void Unlock();

    const int FactoryID;
    // Not owned: the factory owns its machines.
    FactoryInfo& factoryInfo;
    const MachineType machineType;
    const int ID;
    double cost = 0.0;
    float costMul = 1.0f;
    double baseCost = 10.0;

private:
    void ReadUnlockFlag();

    std::string saveKey;
    bool m_isUnlock = false;
};

}  // namespace model
