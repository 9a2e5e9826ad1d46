#include "model/CollectArmInfo.h"

#include "model/EconomyHooks.h"

namespace model {

CollectArmInfo::CollectArmInfo(FactoryInfo& factory, int id) : BaseMachineInfo(factory, MachineType::CollectArm, id)
{
    // Only on the first start: afterwards the saved flag is already set.
    if (ID == 1 && !IsUnlock()) {
        SetIsUnlock(true);
        Hooks().CustomEvent("MachineArmUnlock", {1});
    }
    baseCost = 10.0;
    costMul = 5.0f;
    cost = GetCost();
}

}  // namespace model
