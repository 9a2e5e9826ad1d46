/*
 * Turns one saved level into the price of the next level, the value it gives and the texts shown
 * for both. Construction builds the save key, reads the level, picks the constants of the kind and
 * then clamps the level to that kind's cap. Prices and values are computed from the level on each
 * call, so no cached result can go stale. A purchase pays first, then stores the level, and only
 * then refreshes the income and announces the change.
 */
#include "model/UpgradeData.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/ToolMgr.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "model/CurrencyMgr.h"
#include "model/FactoryInfo.h"
#include "model/Money.h"
#include "model/SaveKey.h"

#include <charconv>
#include <cmath>

namespace model {

namespace {

// The shortest text that reads back as the same float: 4.5, 5, 1.
std::string ShortestFloatText(float value)
{
    // The shortest form of a float takes about 15 characters at most, so 32 leaves room. The
    // string is cut at result.ptr, not at a terminating zero.
    char buffer[32];
    const auto result = engine::chars::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// saveKey is built from the members type, ID and FactoryID, so the class must keep declaring them
// ahead of it.
UpgradeData::UpgradeData(FactoryInfo& factory, UpgradeDataType kind, int id)
    : type(kind), ID(id), FactoryID(factory.FactoryID), factoryInfo(factory),
      saveKey(FormatSaveKey(UPGRADE_LV_KEY, {std::to_string(FactoryID), ToString(type), std::to_string(ID)}))
{
    InitData();
}

void UpgradeData::InitData()
{
    m_Lv = app::LocalSave::GetInt(saveKey, m_Lv);
    ApplyKindSettings();
    // Must follow ApplyKindSettings: against the default MaxLevel of 10, a saved level 15 of a
    // 20-level kind would be cut to 10.
    ClampSavedLevel();
}

void UpgradeData::ApplyKindSettings()
{
    // The higher lines of a side cost and earn ten times the one before.
    const float p = std::pow(10.0f, static_cast<float>(ID - 1));
    // The product has to fit an int: ID 1 gives 100, ID 6 gives 10,000,000.
    const int pCost100 = static_cast<int>(100.0f * p);
    switch (type) {
    // At the cap this comes to 5 - 0.5 x 8 = 1 second, so the interval stays above zero.
    case UpgradeDataType::FrequencyOfChickens: SetKindSettings(8, -0.5f, 5.0f, 10, 0.92f); break;
    case UpgradeDataType::NumberOfEggs: SetKindSettings(3, 1.0f, 2.0f, 10, 1.84f); break;
    case UpgradeDataType::ArmWorkingSpeed: SetKindSettings(10, 0.05f, 0.0f, 10, 0.82f); break;
    case UpgradeDataType::ProcessingStorageLimit: SetKindSettings(9, 20.0f, 20.0f, 50, 0.82f); break;
    case UpgradeDataType::ProcessingWorkProcess: SetKindSettings(20, 0.5f, 0.0f, 20, 0.42f); break;
    case UpgradeDataType::EggWhiteStorageLimit:
    case UpgradeDataType::EggYolkStorageLimit:
        SetKindSettings(9, 20.0f, 20.0f, static_cast<int>(150.0f * p), 0.72f);
        break;
    case UpgradeDataType::ProductWorkProcess: SetKindSettings(20, 0.05f, 0.0f, pCost100, 0.72f); break;
    case UpgradeDataType::EggWhiteSalePrice:
    case UpgradeDataType::EggYolkSalePrice: SetKindSettings(10, 100.0f * p, 1000.0f * p, pCost100, 0.72f); break;
    }
}

void UpgradeData::SetKindSettings(int maxLevel, float profitPerLevel, float levelZeroProfit, int cost, float growth)
{
    // basePow and baseMul are left alone, so all kinds share them.
    MaxLevel = maxLevel;
    profit = profitPerLevel;
    baseProfit = levelZeroProfit;
    baseCost = cost;
    grindrate = growth;
}

// A hand-edited or foreign save may hold any number; the level curve is only defined on 0..MaxLevel.
void UpgradeData::ClampSavedLevel()
{
    if (m_Lv >= 0 && m_Lv <= MaxLevel)
        return;
    const int clamped = m_Lv < 0 ? 0 : MaxLevel;
    engine::LogWarning(saveKey + ": saved level " + std::to_string(m_Lv) + " is outside 0.." +
                       std::to_string(MaxLevel) + ", using " + std::to_string(clamped));
    // Changed in memory only; the save keeps the odd number until the next SetLv.
    m_Lv = clamped;
}

void UpgradeData::SetLv(int value)
{
    m_Lv = value;
    app::LocalSave::SetInt(saveKey, value);
}

bool UpgradeData::CanUpgrade() const { return !IsMax() && CurrencyMgr::Instance().Gold() >= GetCost(); }

// The whole part of `a` is the power of ten and its fraction scales the price from 1 up to 2
// times. FrequencyOfChickens at level 0: a = 0.43 x 1 x 0.92 x 2 = 0.7912, price 10 x 1.7912 =
// 17.912. At level 1: a = 1.5824, price 10 x 10 x 1.5824 = 158.24.
double UpgradeData::GetCost() const
{
    // Single precision up to the fraction, as the price table was tuned with it.
    float a = (baseMul * static_cast<float>(m_Lv + 1)) * grindrate;
    a = a + a;
    // Only a level far past the cap gets here; the price would not be a number.
    if (!(a < 2147483648.0f))
        return MAX_MONEY;
    const int n = static_cast<int>(a);
    const double power = std::pow(static_cast<double>(basePow), n);
    const float fraction = std::fmod(a, 1.0f);
    const double cost = power * baseCost * (static_cast<double>(fraction) + 1.0);
    // An overflowing power gives infinity, which fails the comparison and becomes MAX_MONEY.
    return cost <= MAX_MONEY ? cost : MAX_MONEY;
}

float UpgradeData::GetProfit(int lv) const
{
    // Once the level is above 0, the level-zero value cannot be asked for: GetProfit(0) at level 3
    // answers for level 3.
    const int level = lv != 0 ? lv : m_Lv;
    return baseProfit + profit * static_cast<float>(level);
}

std::string UpgradeData::GetProfitStr(int lv) const
{
    const float value = GetProfit(lv);
    switch (type) {
    case UpgradeDataType::FrequencyOfChickens:
        return ShortestFloatText(value) + "s";
    case UpgradeDataType::ArmWorkingSpeed:
    case UpgradeDataType::ProcessingWorkProcess:
    case UpgradeDataType::ProductWorkProcess:
        return "+" + app::FormatNumber(value, "0%");
    case UpgradeDataType::EggWhiteSalePrice:
    case UpgradeDataType::EggYolkSalePrice:
        return app::ToolMgr::Instance().ACNum(value, false, 3);
    case UpgradeDataType::NumberOfEggs:
    case UpgradeDataType::ProcessingStorageLimit:
    case UpgradeDataType::EggWhiteStorageLimit:
    case UpgradeDataType::EggYolkStorageLimit:
        return app::FormatNumber(value, "0");
    }
    return {};
}

std::string UpgradeData::GetNextLvProfitStr() const { return IsMax() ? "Max" : GetProfitStr(m_Lv + 1); }

void UpgradeData::Upgrade(bool isFree)
{
    if (!isFree) {
        CurrencyMgr& currency = CurrencyMgr::Instance();
        // The price has to be taken before SetLv, because GetCost reads m_Lv and would otherwise
        // charge for the level after this one.
        currency.SetGold(currency.Gold() - GetCost());
    }
    // Stored before the refresh and the message, so code they reach reads the new level here.
    SetLv(m_Lv + 1);
    factoryInfo.RefreshPerSecondIncome();
    app::Send::SendMsg(app::SendType::UpgradeDataChange, {FactoryID, type, ID});
}

int UpgradeData::CanFreeUpgradeCount() const
{
    // CanUpgrade is also false at the cap, so without this test a finished attribute would count
    // as one free level.
    if (IsMax())
        return 0;
    return CanUpgrade() ? 0 : 1;
}

std::string UpgradeData::GetIconName() const
{
    // Only the sale prices have an icon per line; the other kinds share one whatever the ID.
    switch (type) {
    case UpgradeDataType::FrequencyOfChickens: return "icon_House";
    case UpgradeDataType::NumberOfEggs: return "icon_Eggs";
    case UpgradeDataType::ArmWorkingSpeed: return "icon_catch";
    case UpgradeDataType::ProcessingStorageLimit: return "icon_eggsLimit";
    case UpgradeDataType::ProcessingWorkProcess:
    case UpgradeDataType::ProductWorkProcess: return "icon_steps";
    case UpgradeDataType::EggWhiteStorageLimit: return "icon_WhiteJar";
    case UpgradeDataType::EggYolkStorageLimit: return "icon_YolkJar";
    // Yolk lines are numbered 4-6 but their icons 1-3.
    case UpgradeDataType::EggWhiteSalePrice: return "whiteUP_" + std::to_string(ID);
    case UpgradeDataType::EggYolkSalePrice: return "yolkUP_" + std::to_string(ID - 3);
    }
    return "icon_catch";
}

}  // namespace model
