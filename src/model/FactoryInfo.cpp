/*
 * Restores the saved coin, builds the machines and estimates income from their unlocked flags and
 * attribute values. An attribute change enters through RefreshData, which makes the machines
 * re-read their values; the income is recomputed separately, by FactoryMgr. The estimate never
 * touches the coin, which changes through SetCoin. Boost factors and the choice of current factory
 * are read from FactoryMgr.
 */
#include "model/FactoryInfo.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"
#include "model/Money.h"
#include "model/SaveKey.h"

#include <algorithm>

namespace model {

FactoryInfo::FactoryInfo(int factoryID) : FactoryID(factoryID)
{
    ReadCoin();
    InitEggCollect();
    InitEggCollectUpgrade();
    InitEggProcessing();
    InitEggProduct();
    // Has to come last: the formula looks up attributes and product lines with at, which throws
    // while the maps are unfilled.
    RefreshPerSecondIncome();
}

std::string FactoryInfo::GetSaveKey(std::string_view key) { return FormatSaveKey("Factory_{0}", {key}); }

// Factory 1 keeps its coin under Factory_FACTORY_COIN_KEY1.
std::string FactoryInfo::CoinKey() const
{
    return GetSaveKey(std::string(FACTORY_COIN_KEY) + std::to_string(FactoryID));
}

void FactoryInfo::ReadCoin()
{
    const std::string key = CoinKey();
    // Assigned directly and not through SetCoin, so loading sends no FactoryCoinChange. Without a
    // saved value the coin is read from "0".
    m_coin = ReadSavedMoney(app::LocalSave::GetString(key, "0"), key);
}

void FactoryInfo::InitEggCollect()
{
    for (int id = 1; id <= henRoostNumber; ++id)
        henRoostDic.try_emplace(id, *this, id);
    for (int id = 1; id <= collectArmNumber; ++id)
        collectArmDic.try_emplace(id, *this, id);
}

void FactoryInfo::InitEggCollectUpgrade()
{
    // Factory-wide attributes pass 1 where a machine's attributes pass the machine's ID.
    for (const UpgradeDataType kind :
         {UpgradeDataType::FrequencyOfChickens, UpgradeDataType::NumberOfEggs, UpgradeDataType::ArmWorkingSpeed})
        eggCollectUpgradeDataDic.try_emplace(kind, *this, kind, 1);
    // The roosts were built before the attribute that sets their interval.
    for (auto& [id, roost] : henRoostDic)
        roost.RestoreFrequency();
}

void FactoryInfo::InitEggProcessing()
{
    for (int id = 1; id <= eggProcessingNumber; ++id)
        eggProcessingDic.try_emplace(id, *this, id);
}

void FactoryInfo::InitEggProduct()
{
    for (const EggWhiteProductType kind : ALL_EGG_WHITE_PRODUCT_TYPES)
        eggWhiteDic.try_emplace(kind, *this, static_cast<int>(kind));
    for (const EggYolkProductType kind : ALL_EGG_YOLK_PRODUCT_TYPES)
        eggYolkDic.try_emplace(kind, *this, static_cast<int>(kind));
}

void FactoryInfo::SetCoin(double value)
{
    // A rejected value leaves the old coin in place and sends nothing.
    if (!ToFiniteMoney(value, "Coin"))
        return;
    m_coin = RoundMoney(value);
    if (IsCurrntChooseFactory())
        app::Send::SendMsg(app::SendType::FactoryCoinChange, {FactoryID});
}

void FactoryInfo::CollectCoin()
{
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // Gold is credited before the coin is cleared; the other way round would add 0. With 250 coin
    // and 1000 gold, gold is set to 1250.
    currency.SetGold(m_coin + currency.Gold());
    SetCoin(0.0);
}

void FactoryInfo::SaveData() const { app::LocalSave::SetString(CoinKey(), app::FormatNumber(m_coin, "0")); }

bool FactoryInfo::IsCurrntChooseFactory() const { return FactoryMgr::Instance().IsCurrntChooseFactory(FactoryID); }

double FactoryInfo::RefreshPerSecondIncome()
{
    // Single precision up to the processed flow, as the balance was tuned with it; prices in double.
    float henRate = 0.0f;
    for (const auto& [id, roost] : henRoostDic)
        if (roost.IsUnlock())
            henRate += 5.0f / roost.addInterval;
    const float eggs = EggCollectUpgradeData(UpgradeDataType::NumberOfEggs).GetProfit(0);
    const float armSpeed = EggCollectUpgradeData(UpgradeDataType::ArmWorkingSpeed).GetProfit(0);
    float armRate = 0.0f;
    for (const auto& [id, arm] : collectArmDic)
        if (arm.IsUnlock())
            armRate += (armSpeed + 1.0f) / 3.0f;
    // The slower of laying and collecting limits the flow. With 6 eggs, one roost at interval 5
    // (rate 1) and three arms at profit 0 (1/3 each), it is 6 * 1 * 0.5 = 3, worth 30 while
    // machine 1 is locked. With no unlocked roost or no unlocked arm it is 0.
    const float eggFlow = eggs * std::min(henRate, armRate) * 0.5f;

    double income = 0.0;
    const auto first = eggProcessingDic.find(1);
    if (first == eggProcessingDic.end() || !first->second.IsUnlock()) {
        // Every egg goes to the egg box for 10.
        income = eggFlow * 10.0f;
    } else {
        float processing = 0.0f;
        for (const auto& [id, machine] : eggProcessingDic)
            if (machine.IsUnlock())
                processing += machine.GetCostEggSpeed();
        // Three eggs fill one white and one yolk jar, so dividing by 3 turns eggs into jars of
        // each kind, and both parts get the same number.
        const float processed = std::min(processing, eggFlow) / 3.0f;
        income = WhitePart(processed) + YolkPart(processed);
    }
    const FactoryMgr& manager = FactoryMgr::Instance();
    // Both boosts multiply: an income of 30 with both at 2 is stored as 120, while 30 is returned.
    perSecondIncome = income * manager.incomeBoostMul * manager.boostSpeed;
    return income;
}

// Jars sell for 100 until the side's second line (Mask, Egg Tart) runs; then the products' average price.
double FactoryInfo::WhitePart(float q) const
{
    if (!eggWhiteDic.at(EggWhiteProductType::Mask).IsUnlock())
        return static_cast<double>(q) * 100.0;
    double prices = 0.0;
    int lines = 0;
    for (const auto& [kind, line] : eggWhiteDic)
        if (line.IsUnlock()) {
            prices += line.UpgradeDataDic().at(UpgradeDataType::EggWhiteSalePrice).GetProfit(0);
            ++lines;
        }
    // Mask is unlocked here, so lines is at least 1 and the division is defined. The 1000 is added
    // once, not per line: two lines priced 200 and 400 give (1000 + 600) / 2 = 800 per product,
    // and three jars make one product.
    return (1000.0 + prices) / lines * (q / 3.0f);
}

double FactoryInfo::YolkPart(float q) const
{
    // Works as WhitePart does, with Egg Tart as the line that ends the flat price per jar and
    // keeps lines above 0.
    if (!eggYolkDic.at(EggYolkProductType::EggTart).IsUnlock())
        return static_cast<double>(q) * 100.0;
    double prices = 0.0;
    int lines = 0;
    for (const auto& [kind, line] : eggYolkDic)
        if (line.IsUnlock()) {
            prices += line.UpgradeDataDic().at(UpgradeDataType::EggYolkSalePrice).GetProfit(0);
            ++lines;
        }
    return (1000.0 + prices) / lines * (q / 3.0f);
}

// Machines hold values derived from the attributes, so they must re-read them before
// LineDataChange goes out; otherwise a listener could still see the old ones. ProductWorkProcess
// is the one type here that reaches both the white and the yolk lines.
void FactoryInfo::RefreshData(UpgradeDataType type)
{
    switch (type) {
    case UpgradeDataType::FrequencyOfChickens:
        for (auto& [id, roost] : henRoostDic)
            roost.RefreshFrequency();
        break;
    case UpgradeDataType::NumberOfEggs:
    case UpgradeDataType::ArmWorkingSpeed:
        // They act through the income formula only.
        break;
    case UpgradeDataType::ProcessingStorageLimit:
    case UpgradeDataType::ProcessingWorkProcess:
        for (auto& [id, machine] : eggProcessingDic)
            machine.RefreshData();
        break;
    case UpgradeDataType::EggWhiteStorageLimit:
    case UpgradeDataType::EggWhiteSalePrice:
        for (auto& [kind, line] : eggWhiteDic)
            line.RefreshData();
        break;
    case UpgradeDataType::EggYolkStorageLimit:
    case UpgradeDataType::EggYolkSalePrice:
        for (auto& [kind, line] : eggYolkDic)
            line.RefreshData();
        break;
    case UpgradeDataType::ProductWorkProcess:
        for (auto& [kind, line] : eggWhiteDic)
            line.RefreshData();
        for (auto& [kind, line] : eggYolkDic)
            line.RefreshData();
        break;
    }
    app::Send::SendMsg(app::SendType::LineDataChange, {type});
}

bool FactoryInfo::CanUpgrade() const
{
    for (const auto& [kind, data] : eggCollectUpgradeDataDic)
        if (data.CanUpgrade())
            return true;
    return false;
}

namespace {

// The null return is cast because a deduced return type needs both return statements to agree.
template <class Map>
auto* FirstWithUnlock(Map& machines, bool unlock)
{
    for (auto& [key, machine] : machines)
        if (machine.IsUnlock() == unlock)
            return &machine;
    return static_cast<typename Map::mapped_type*>(nullptr);
}

}  // namespace

// With roost 1 unlocked and 2 and 3 locked, true gives roost 1 and false gives roost 2. The
// pointers stay valid because map elements do not move.
HenRoostInfo* FactoryInfo::GetLastHenRoost(bool unlock) { return FirstWithUnlock(henRoostDic, unlock); }
CollectArmInfo* FactoryInfo::GetLastCollectArm(bool unlock) { return FirstWithUnlock(collectArmDic, unlock); }
EggProcessingInfo* FactoryInfo::GetLastEggProcessing(bool unlock) { return FirstWithUnlock(eggProcessingDic, unlock); }
EggWhiteProductInfo* FactoryInfo::GetLastEggWhiteProduct(bool unlock) { return FirstWithUnlock(eggWhiteDic, unlock); }
EggYolkProductInfo* FactoryInfo::GetLastEggYolkProduct(bool unlock) { return FirstWithUnlock(eggYolkDic, unlock); }

// Locked machines are called as well; EggProcessingInfo, for one, checks its own flag and returns.
void FactoryInfo::Update(float speed)
{
    for (auto& [id, roost] : henRoostDic)
        roost.Update(speed);
    for (auto& [id, arm] : collectArmDic)
        arm.Update(speed);
    for (auto& [id, machine] : eggProcessingDic)
        machine.Update(speed);
    for (auto& [kind, line] : eggWhiteDic)
        line.Update(speed);
    for (auto& [kind, line] : eggYolkDic)
        line.Update(speed);
}

}  // namespace model
