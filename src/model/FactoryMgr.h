#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"
#include "model/FactoryInfo.h"

#include <map>
#include <string_view>

namespace model {

// Owns every factory model, knows which factory is shown, keeps the total income per second and runs the two
// boosts a rewarded ad grants: the speed boost (all production twice as fast) and the income boost (every sale
// pays double), five minutes each of plain frame time. Boosts are not saved: a restart ends them.
class FactoryMgr : public app::Singleton<FactoryMgr> {
public:
    static constexpr std::string_view CURRENT_FACTORY_ID_KEY = "CURRENT_FACTORY_ID_KEY";
    static constexpr float MAX_BOOST_TIME = 300.0f;
    static constexpr float MAX_INCOME_BOOST_TIME = 300.0f;

    // Reads the current factory, builds every factory, computes the income and registers the handlers.
    void Init();
    void InitFactoryInfo();
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();

    int CurFactoryID() const { return m_curFactoryID; }
    // Stores and saves the ID, then sends FactoryChange.
    void SetCurFactoryID(int value);
    // Null when the current ID names no factory (only before Init).
    FactoryInfo* GetCurFactory();
    FactoryInfo* GetFactory(int factoryID);
    bool IsCurrntChooseFactory(int factoryID) const { return factoryID == m_curFactoryID; }
    // 10 plus every factory's own income (each recomputed first).
    void RefreshPerSecondIncome();
    double PerSecondIncome() const { return perSecondIncome; }
    // The same total as if no boost ran (10 plus every factory's income without boosts), refreshed with it:
    // what the free-cash offer is worth.
    double PerSecondIncomeWithoutBoosts() const { return perSecondIncomeWithoutBoosts; }
    // Whole seconds left of each boost (300 while off).
    int GetSpeedBoostTime() const { return static_cast<int>(MAX_BOOST_TIME - boostTime); }
    int GetIncomeBoostTime() const { return static_cast<int>(MAX_INCOME_BOOST_TIME - incomeBoostTime); }
    bool BoostOpen() const { return boostOpen; }
    bool IncomeOpen() const { return incomeOpen; }
    // Both boost clocks, then every factory with the speed factor.
    void Update();

    std::map<int, FactoryInfo>& FactoryDic() { return factoryDic; }
    const std::map<int, FactoryInfo>& FactoryDic() const { return factoryDic; }

    void OnUpgradeDataChange(app::Payload objs);
    void OnMachineUnlock(app::Payload objs);
    void OnOpenBoost(app::Payload objs);
    void OnOpenIncomeBoost(app::Payload objs);
    void OnSaveGame(app::Payload objs);

    int factoryNumber = 1;
    // Seconds each boost has run, and the factors every machine tick and every sale use (1, or 2 while on).
    float boostTime = 0.0f;
    float boostSpeed = 1.0f;
    float incomeBoostTime = 0.0f;
    float incomeBoostMul = 1.0f;

private:
    void UpdateBoost();
    void UpdateIncomeBoost();

    std::map<int, FactoryInfo> factoryDic;
    int m_curFactoryID = 1;
    double perSecondIncome = 0.0;
    double perSecondIncomeWithoutBoosts = 0.0;
    bool boostOpen = false;
    bool incomeOpen = false;
    app::Subscriptions subs;
};

}  // namespace model
