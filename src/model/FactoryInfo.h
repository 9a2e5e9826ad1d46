#pragma once

#include "model/CollectArmInfo.h"
#include "model/EggProcessingInfo.h"
#include "model/EggWhiteProductInfo.h"
#include "model/EggWhiteProductType.h"
#include "model/EggYolkProductInfo.h"
#include "model/EggYolkProductType.h"
#include "model/HenRoostInfo.h"
#include "model/UpgradeData.h"
#include "model/UpgradeDataType.h"

#include <map>
#include <string>
#include <string_view>

namespace model {

// One factory: it builds and owns its machines and its factory-wide attributes, holds the coin earned by sales
// and not yet collected, computes its income per second, routes attribute changes to the machines that read
// them and ticks every machine each frame. The maps are filled once in ascending key order and never change,
// so walking them visits machines by ascending ID or product type. Only the coin is saved here, and only when
// the game saves.
class FactoryInfo {
public:
    static constexpr std::string_view FACTORY_COIN_KEY = "FACTORY_COIN_KEY";

    explicit FactoryInfo(int factoryID);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    // "Factory_{0}" with `key`.
    static std::string GetSaveKey(std::string_view key);

    double Coin() const { return m_coin; }
    // Rounds to a whole number (ties to even) and, for the current factory, sends FactoryCoinChange. Not saved.
    void SetCoin(double value);
    void AddCoin(double gain) { SetCoin(m_coin + gain); }
    // Moves the coin into gold.
    void CollectCoin();
    void SaveData() const;
    bool IsCurrntChooseFactory() const;
    // Recomputes PerSecondIncome (boosts included) and returns the income without boosts.
    double RefreshPerSecondIncome();
    double PerSecondIncome() const { return perSecondIncome; }
    // Refreshes the machines that read `type`, then sends LineDataChange.
    void RefreshData(UpgradeDataType type);
    // Any factory-wide attribute affordable: the egg collection upgrade hint.
    bool CanUpgrade() const;

    // The machine with the lowest ID (product type) whose unlocked flag equals `unlock`; null when none.
    HenRoostInfo* GetLastHenRoost(bool unlock);
    CollectArmInfo* GetLastCollectArm(bool unlock);
    EggProcessingInfo* GetLastEggProcessing(bool unlock);
    EggWhiteProductInfo* GetLastEggWhiteProduct(bool unlock);
    EggYolkProductInfo* GetLastEggYolkProduct(bool unlock);

    // One frame of every machine: roosts, arms, processing machines, white lines, yolk lines, each ascending.
    void Update(float speed);

    // The factory-wide attribute of `type` (FrequencyOfChickens, NumberOfEggs or ArmWorkingSpeed).
    UpgradeData& EggCollectUpgradeData(UpgradeDataType type) { return eggCollectUpgradeDataDic.at(type); }
    const UpgradeData& EggCollectUpgradeData(UpgradeDataType type) const { return eggCollectUpgradeDataDic.at(type); }

    std::map<int, HenRoostInfo>& HenRoostDic() { return henRoostDic; }
    const std::map<int, HenRoostInfo>& HenRoostDic() const { return henRoostDic; }
    std::map<int, CollectArmInfo>& CollectArmDic() { return collectArmDic; }
    const std::map<int, CollectArmInfo>& CollectArmDic() const { return collectArmDic; }
    std::map<UpgradeDataType, UpgradeData>& EggCollectUpgradeDataDic() { return eggCollectUpgradeDataDic; }
    const std::map<UpgradeDataType, UpgradeData>& EggCollectUpgradeDataDic() const { return eggCollectUpgradeDataDic; }
    std::map<int, EggProcessingInfo>& EggProcessingDic() { return eggProcessingDic; }
    const std::map<int, EggProcessingInfo>& EggProcessingDic() const { return eggProcessingDic; }
    std::map<EggWhiteProductType, EggWhiteProductInfo>& EggWhiteDic() { return eggWhiteDic; }
    const std::map<EggWhiteProductType, EggWhiteProductInfo>& EggWhiteDic() const { return eggWhiteDic; }
    std::map<EggYolkProductType, EggYolkProductInfo>& EggYolkDic() { return eggYolkDic; }
    const std::map<EggYolkProductType, EggYolkProductInfo>& EggYolkDic() const { return eggYolkDic; }

    const int FactoryID;
    const int henRoostNumber = 3;
    const int collectArmNumber = 10;
    const int eggProcessingNumber = 3;

private:
    std::string CoinKey() const;
    void ReadCoin();
    void InitEggCollect();
    void InitEggCollectUpgrade();
    void InitEggProcessing();
    void InitEggProduct();
    // The income formula's white and yolk parts, from the processed egg flow `q`.
    double WhitePart(float q) const;
    double YolkPart(float q) const;

    std::map<int, HenRoostInfo> henRoostDic;
    std::map<int, CollectArmInfo> collectArmDic;
    std::map<UpgradeDataType, UpgradeData> eggCollectUpgradeDataDic;
    std::map<int, EggProcessingInfo> eggProcessingDic;
    std::map<EggWhiteProductType, EggWhiteProductInfo> eggWhiteDic;
    std::map<EggYolkProductType, EggYolkProductInfo> eggYolkDic;
    double perSecondIncome = 0.0;
    double m_coin = 0.0;
};

}  // namespace model
