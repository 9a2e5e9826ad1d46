/*
 * Runs two timed stages on one scaled step. The catch stage takes an egg out of the store, waits
 * out the catch and sends the AddPlate message; the plate comes back through the AddPlate method,
 * which starts processing or sets havePlate. Each finished egg adds one to both the white and the
 * yolk count, and these stay until CheckWhiteAndYolk turns them into jar messages.
 */
#include "model/EggProcessingInfo.h"

#include "app/Send.h"
#include "engine/core/Time.h"

namespace model {

EggProcessingInfo::EggProcessingInfo(FactoryInfo& factory, int id)
    : BaseMachineInfo(factory, MachineType::EggProcessing, id)
{
    baseCost = 100.0;
    costMul = 5.0f;
    cost = GetCost();
    // The attributes must exist before RefreshData, whose at lookups throw on a missing key.
    InitUpgrade();
    RefreshData();
}

void EggProcessingInfo::InitUpgrade()
{
    for (const UpgradeDataType kind : {UpgradeDataType::ProcessingStorageLimit, UpgradeDataType::ProcessingWorkProcess})
        upgradeDataDic.try_emplace(kind, factoryInfo, kind, ID);
}

void EggProcessingInfo::RefreshData()
{
    exMaxEggNumber = static_cast<int>(upgradeDataDic.at(UpgradeDataType::ProcessingStorageLimit).GetProfit(0));
    // A profit of 0 gives a speed of 0.5, a profit of 1 gives 1.0.
    profitSpeed = (upgradeDataDic.at(UpgradeDataType::ProcessingWorkProcess).GetProfit(0) + 1.0f) * 0.5f;
}

void EggProcessingInfo::Update(float speed)
{
    if (!IsUnlock())
        return;
    // The timers count scaled seconds: at speed 1 and profitSpeed 0.5, a processingTime of 1.515
    // lasts about 3.03 real seconds.
    const float step = engine::Time::deltaTime() * speed * profitSpeed;
    // Both stages run every frame, processing first.
    UpdateProcessing(step);
    UpdateCatch(step);
}

void EggProcessingInfo::UpdateProcessing(float step)
{
    if (onProcessing) {
        if (processingTimer < processingTime) {
            processingTimer += step;
            return;
        }
        onProcessing = false;
        processingTimer = 0.0f;
        ++whiteCount;
        ++yolkCount;
        return;
    }
    if (addTimer < addInterval) {
        addTimer += step;
        return;
    }
    addTimer = 0.0f;
    // Reached only while idle, so the guard in StartProcessingEgg cannot swallow the plate cleared
    // here.
    if (havePlate) {
        havePlate = false;
        StartProcessingEgg();
    }
}

void EggProcessingInfo::UpdateCatch(float step)
{
    if (onCatchEgg) {
        if (catchTimer < catchTime) {
            catchTimer += step;
            return;
        }
        onCatchEgg = false;
        catchTimer = 0.0f;
        app::Send::SendMsg(app::SendType::AddPlate, {FactoryID, ID});
        return;
    }
    if (checkCatchTimer < checkCatchInterval) {
        checkCatchTimer += step;
        return;
    }
    // The wait restarts even if the store turns out empty, so the next look comes a full interval
    // later.
    checkCatchTimer = 0.0f;
    StartCatchEgg();
}

void EggProcessingInfo::AddEgg()
{
    if (CanAddEgg())
        ++eggNumber;
}

void EggProcessingInfo::AddExEgg()
{
    if (CanAddExEgg())
        ++exEggNumber;
}

std::string EggProcessingInfo::GetExEggDesc() const
{
    if (exEggNumber >= exMaxEggNumber)
        return "Max";
    return std::to_string(exEggNumber) + "/" + std::to_string(exMaxEggNumber);
}

void EggProcessingInfo::AddPlate()
{
    if (havePlate)
        return;
    if (!onProcessing)
        StartProcessingEgg();
    else
        havePlate = true;
}

void EggProcessingInfo::CheckPlate()
{
    if (!havePlate)
        return;
    havePlate = false;
    StartProcessingEgg();
}

void EggProcessingInfo::StartCatchEgg()
{
    if (eggNumber <= 0)
        return;
    catchTimer = 0.0f;
    onCatchEgg = true;
    // The egg leaves the store as the catch starts, which frees its place for AddEgg while the
    // catch runs.
    --eggNumber;
    app::Send::SendMsg(app::SendType::CatchEgg, {FactoryID, ID});
}

void EggProcessingInfo::StartProcessingEgg()
{
    if (onProcessing)
        return;
    processingTimer = 0.0f;
    onProcessing = true;
    app::Send::SendMsg(app::SendType::ProcessingEgg, {FactoryID, ID});
}

void EggProcessingInfo::CheckWhiteAndYolk()
{
    if (whiteCount >= 3) {
        // Cleared before sending, so a handler that calls back in finds 0 and sends no second jar.
        whiteCount = 0;
        app::Send::SendMsg(app::SendType::AddEggWhite, {FactoryID, ID});
    }
    if (yolkCount >= 3) {
        yolkCount = 0;
        app::Send::SendMsg(app::SendType::AddEggYolk, {FactoryID, ID});
    }
}

bool EggProcessingInfo::CanUpgrade() const
{
    for (const auto& [kind, data] : upgradeDataDic)
        if (data.CanUpgrade())
            return true;
    return false;
}

}  // namespace model
