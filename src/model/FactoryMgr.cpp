/*
 * Drives the factories from two sides: Update advances the boost clocks and ticks the machines
 * each frame, while messages report upgrades, unlocks, boosts and saves. Whatever changes an input
 * of the income formula ends in RefreshPerSecondIncome, so the stored totals match the current
 * machines and factors. Init must run first, as it builds the factories before it registers the
 * handlers that use them.
 */
#include "model/FactoryMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <any>
#include <string>

namespace model {

void FactoryMgr::Init()
{
    m_curFactoryID = app::LocalSave::GetInt(CURRENT_FACTORY_ID_KEY, 1);
    InitFactoryInfo();
    // A foreign or hand-edited save may name a factory this game does not build; everything that shows the
    // current factory needs one.
    if (!factoryDic.empty() && !factoryDic.contains(m_curFactoryID)) {
        const int shown = factoryDic.begin()->first;
        engine::LogWarning(std::string(CURRENT_FACTORY_ID_KEY) + ": saved factory " + std::to_string(m_curFactoryID) +
                           " does not exist, showing factory " + std::to_string(shown));
        // Set directly and not through SetCurFactoryID, so the saved ID is left as it was and no
        // FactoryChange is sent.
        m_curFactoryID = shown;
    }
    RefreshPerSecondIncome();
    InitMsg();
}

void FactoryMgr::InitFactoryInfo()
{
    // The first id is the map key, the second the constructor argument; the factory is built in
    // place because it cannot be copied.
    for (int id = 1; id <= factoryNumber; ++id)
        factoryDic.try_emplace(id, id);
}

void FactoryMgr::InitMsg()
{
    using app::SendType;
    subs.Add<&FactoryMgr::OnUpgradeDataChange>(SendType::UpgradeDataChange, this);
    subs.Add<&FactoryMgr::OnMachineUnlock>(SendType::MachineUnlock, this);
    subs.Add<&FactoryMgr::OnOpenBoost>(SendType::OpenBoost, this);
    subs.Add<&FactoryMgr::OnOpenIncomeBoost>(SendType::OpenIncomeBoost, this);
    subs.Add<&FactoryMgr::OnSaveGame>(SendType::SaveGame, this);
}

void FactoryMgr::ClearMsg() { subs.Clear(); }

void FactoryMgr::SetCurFactoryID(int value)
{
    // Set before the message goes out, so that listeners asking for the current factory get the
    // new one.
    m_curFactoryID = value;
    app::LocalSave::SetInt(CURRENT_FACTORY_ID_KEY, value);
    app::Send::SendMsg(app::SendType::FactoryChange);
}

FactoryInfo* FactoryMgr::GetCurFactory() { return GetFactory(m_curFactoryID); }

FactoryInfo* FactoryMgr::GetFactory(int factoryID)
{
    const auto it = factoryDic.find(factoryID);
    return it == factoryDic.end() ? nullptr : &it->second;
}

void FactoryMgr::RefreshPerSecondIncome()
{
    // The total starts from 10, not 0.
    perSecondIncome = 10.0;
    perSecondIncomeWithoutBoosts = 10.0;
    for (auto& [id, factory] : factoryDic) {
        // This call also updates the boosted figure read on the next line, so the order matters.
        // One factory earning 30 under the speed boost gives totals of 40 without boosts and 70
        // with them.
        perSecondIncomeWithoutBoosts += factory.RefreshPerSecondIncome();
        perSecondIncome += factory.PerSecondIncome();
    }
}

void FactoryMgr::Update()
{
    // The clocks go first, so in the frame a boost ends the machines already tick at normal speed.
    UpdateBoost();
    UpdateIncomeBoost();
    for (auto& [id, factory] : factoryDic)
        factory.Update(boostSpeed);
}

// The boost clocks run on plain frame time: the speed boost does not speed up its own clock.
void FactoryMgr::UpdateBoost()
{
    if (!boostOpen)
        return;
    boostTime += engine::Time::deltaTime();
    if (boostTime < MAX_BOOST_TIME)
        return;
    boostOpen = false;
    boostTime = 0.0f;
    // The factor is reset before the refresh, which multiplies by it, and before the messages, so
    // listeners read the final state.
    boostSpeed = 1.0f;
    RefreshPerSecondIncome();
    app::Send::SendMsg(app::SendType::RefreshSpeed, {1.0f});
    app::Send::SendMsg(app::SendType::SpeedBoostOpen, {false});
}

void FactoryMgr::UpdateIncomeBoost()
{
    if (!incomeOpen)
        return;
    incomeBoostTime += engine::Time::deltaTime();
    if (incomeBoostTime < MAX_INCOME_BOOST_TIME)
        return;
    incomeOpen = false;
    incomeBoostTime = 0.0f;
    incomeBoostMul = 1.0f;
    RefreshPerSecondIncome();
    // No RefreshSpeed here: this boost changes what sales pay, not how fast machines tick.
    app::Send::SendMsg(app::SendType::IncomeBoostOpen, {false});
}

void FactoryMgr::OnUpgradeDataChange(app::Payload objs)
{
    const int* factoryID = app::PayloadArg<int>(objs, 0);
    const UpgradeDataType* kind = app::PayloadArg<UpgradeDataType>(objs, 1);
    if (!factoryID || !kind) {
        engine::LogError("FactoryMgr.OnUpgradeDataChange: the payload is not [int, UpgradeDataType, int]");
        return;
    }
    // The machines re-read their values first; the total would otherwise be computed from the old
    // roost intervals and processing speeds.
    if (FactoryInfo* factory = GetFactory(*factoryID))
        factory->RefreshData(*kind);
    RefreshPerSecondIncome();
}

void FactoryMgr::OnMachineUnlock(app::Payload objs)
{
    const int* factoryID = app::PayloadArg<int>(objs, 0);
    if (!factoryID) {
        engine::LogError("FactoryMgr.OnMachineUnlock: the payload is not [int, MachineType, int]");
        return;
    }
    // An unlock changes which machines the formula counts and can switch its branch: unlocking
    // processing machine 1 moves income from 10 per egg to jar and product prices.
    if (FactoryInfo* factory = GetFactory(*factoryID))
        factory->RefreshPerSecondIncome();
    RefreshPerSecondIncome();
}

// A boost started while one runs starts again at full length; they never stack beyond x2.
void FactoryMgr::OnOpenBoost(app::Payload)
{
    boostOpen = true;
    boostTime = 0.0f;
    boostSpeed = 2.0f;
    RefreshPerSecondIncome();
    app::Send::SendMsg(app::SendType::RefreshSpeed, {boostSpeed});
    app::Send::SendMsg(app::SendType::SpeedBoostOpen, {true});
}

void FactoryMgr::OnOpenIncomeBoost(app::Payload)
{
    incomeOpen = true;
    // Opening it again during a run restarts the full time, and the factor stays at 2.
    incomeBoostTime = 0.0f;
    incomeBoostMul = 2.0f;
    RefreshPerSecondIncome();
    app::Send::SendMsg(app::SendType::IncomeBoostOpen, {true});
}

void FactoryMgr::OnSaveGame(app::Payload)
{
    // Saves the coin of each factory, shown or not; the current factory's ID is written when it
    // changes.
    for (const auto& [id, factory] : factoryDic)
        factory.SaveData();
}

}  // namespace model
