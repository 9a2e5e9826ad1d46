#pragma once

#include "model/UpgradeDataType.h"

#include <string>
#include <string_view>

namespace model {

class FactoryInfo;

// One upgradeable attribute of a factory or of one of its machines: a saved level, the price of the next
// level and the value ("profit") the machines read for their timers, capacities and prices. Each kind's cap,
// value per level and cost growth are the game's progression curve. Only the level is saved.
class UpgradeData {
public:
    static constexpr std::string_view UPGRADE_LV_KEY = "Factory_{0}_UpgradeLv_{1}_{2}";

    UpgradeData(FactoryInfo& factory, UpgradeDataType kind, int id);
    UpgradeData(const UpgradeData&) = delete;
    UpgradeData& operator=(const UpgradeData&) = delete;

    // Reads the saved level, then applies the kind's settings. Writes nothing.
    void InitData();

    int Lv() const { return m_Lv; }
    // Stores the level and writes it under the level key at once.
    void SetLv(int value);

    bool IsMax() const { return m_Lv >= MaxLevel; }
    float GetLvProgress() const { return static_cast<float>(m_Lv) / static_cast<float>(MaxLevel); }
    bool CanUpgrade() const;
    // The price of the next level, unrounded.
    double GetCost() const;
    // The value at level `lv`; 0 means the current level.
    float GetProfit(int lv = 0) const;
    std::string GetProfitStr(int lv = 0) const;
    std::string GetNextLvProfitStr() const;
    // Buys one level: pays unless free, saves, refreshes the owner's income and sends UpgradeDataChange.
    // It checks neither the cap nor the balance; callers check CanUpgrade (paid) or IsMax (free).
    void Upgrade(bool isFree);
    // 1 when a level is left that the player cannot afford (a free level can be offered), else 0.
    int CanFreeUpgradeCount() const;
    void ResetAll() { SetLv(0); }
    std::string GetIconName() const;
    const std::string& GetSaveKey() const { return saveKey; }

    const UpgradeDataType type;
    const int ID;
    const int FactoryID;
    // Not owned: the factory owns its attributes.
    FactoryInfo& factoryInfo;

    int MaxLevel = 10;
    float profit = 1.0f;
    float baseProfit = 0.0f;
    int baseCost = 10;
    int basePow = 10;
    float baseMul = 0.43f;
    float grindrate = 1.0f;

private:
    void ApplyKindSettings();
    void SetKindSettings(int maxLevel, float profitPerLevel, float levelZeroProfit, int cost, float growth);
    void ClampSavedLevel();

    std::string saveKey;
    int m_Lv = 0;
};

}  // namespace model
