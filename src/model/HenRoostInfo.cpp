#include "model/HenRoostInfo.h"

#include "app/Send.h"
#include "engine/core/Time.h"
#include "model/FactoryInfo.h"

namespace model {

HenRoostInfo::HenRoostInfo(FactoryInfo& factory, int id) : BaseMachineInfo(factory, MachineType::HenRoost, id)
{
    // The first roost is open on every start, and saved as such.
    if (ID == 1)
        SetIsUnlock(true);
    baseCost = 20.0;
    costMul = 5.0f;
    cost = GetCost();
    Stagger();
}

void HenRoostInfo::Stagger()
{
    // The three roosts never let a chicken out in the same frame (0.2, 0.4, 0.6 s after start).
    addTimer = addInterval - 0.2f * static_cast<float>(ID);
}

void HenRoostInfo::RestoreFrequency()
{
    RefreshFrequency();
    Stagger();
}

void HenRoostInfo::RefreshFrequency()
{
    addInterval = factoryInfo.EggCollectUpgradeData(UpgradeDataType::FrequencyOfChickens).GetProfit(0);
}

void HenRoostInfo::Update(float speed)
{
    if (!IsUnlock())
        return;
    if (addTimer < addInterval) {
        addTimer += engine::Time::deltaTime() * speed;
        return;
    }
    addTimer = 0.0f;
    RefreshFrequency();
    app::Send::SendMsg(app::SendType::CreateChicken, {FactoryID, ID});
}

}  // namespace model
