/*
 * Writes the economy into a JSON object: gold, total income, boosts and one entry per factory.
 * AddEconomyState reads the two managers, and FactoryEntry walks each factory's machines, using
 * the small entry helpers for the parts that machines and upgrades share. The model is only read
 * through const references here.
 */
#include "model/EconomyState.h"

#include "model/CurrencyMgr.h"
#include "model/FactoryMgr.h"

#include <string>

namespace model {

namespace {

using nlohmann::json;

json MachineEntry(const BaseMachineInfo& machine)
{
    return {{"type", ToString(machine.machineType)}, {"id", machine.ID}, {"unlocked", machine.IsUnlock()},
            {"cost", machine.cost}};
}

// The number and its text are both asked for with the argument 0; keep the two the same so that
// "value" and "text" describe the same thing.
json UpgradeEntry(const UpgradeData& data)
{
    return {{"type", ToString(data.type)}, {"id", data.ID},          {"level", data.Lv()},
            {"maxLevel", data.MaxLevel},   {"value", data.GetProfit(0)}, {"cost", data.GetCost()},
            {"text", data.GetProfitStr(0)}, {"next", data.GetNextLvProfitStr()}};
}

// Serves white and yolk lines alike. Their jar counters have different names, so the caller reads
// the count and passes it in.
template <class Line>
json LineEntry(const Line& line, int jarCount)
{
    json entry = MachineEntry(line);
    entry["jarCount"] = jarCount;
    entry["exJarNumber"] = line.exJarNumber;
    entry["exMaxJarNumber"] = line.exMaxJarNumber;
    entry["onProcessing"] = line.onProcessing;
    entry["price"] = line.price;
    return entry;
}

json FactoryEntry(const FactoryInfo& factory)
{
    // Explicit arrays, so a factory with no entries yields [] and not null.
    json machines = json::array();
    json upgrades = json::array();
    // Upgrades of the factory and of its machines share one flat list, which is why each entry
    // carries its own type and id. The egg collection upgrades come first.
    for (const auto& [type, data] : factory.EggCollectUpgradeDataDic())
        upgrades.push_back(UpgradeEntry(data));
    for (const auto& [id, roost] : factory.HenRoostDic()) {
        json entry = MachineEntry(roost);
        entry["addInterval"] = roost.addInterval;
        machines.push_back(std::move(entry));
    }
    for (const auto& [id, arm] : factory.CollectArmDic())
        machines.push_back(MachineEntry(arm));
    for (const auto& [id, machine] : factory.EggProcessingDic()) {
        json entry = MachineEntry(machine);
        entry["eggNumber"] = machine.eggNumber;
        entry["exEggNumber"] = machine.exEggNumber;
        entry["exMaxEggNumber"] = machine.exMaxEggNumber;
        entry["whiteCount"] = machine.whiteCount;
        entry["yolkCount"] = machine.yolkCount;
        entry["onProcessing"] = machine.onProcessing;
        entry["onCatchEgg"] = machine.onCatchEgg;
        entry["havePlate"] = machine.havePlate;
        // The entry is moved from here and must not be used afterwards; the upgrade loop below
        // reads the machine itself.
        machines.push_back(std::move(entry));
        for (const auto& [type, data] : machine.UpgradeDataDic())
            upgrades.push_back(UpgradeEntry(data));
    }
    for (const auto& [kind, line] : factory.EggWhiteDic()) {
        machines.push_back(LineEntry(line, line.WhiteJarCount()));
        for (const auto& [type, data] : line.UpgradeDataDic())
            upgrades.push_back(UpgradeEntry(data));
    }
    for (const auto& [kind, line] : factory.EggYolkDic()) {
        machines.push_back(LineEntry(line, line.YolkJarCount()));
        for (const auto& [type, data] : line.UpgradeDataDic())
            upgrades.push_back(UpgradeEntry(data));
    }
    return {{"id", factory.FactoryID},
            {"coin", factory.Coin()},
            {"perSecondIncome", factory.PerSecondIncome()},
            {"machines", std::move(machines)},
            {"upgrades", std::move(upgrades)}};
}

json BoostEntry(bool on, int secondsLeft) { return {{"on", on}, {"secondsLeft", secondsLeft}}; }

}  // namespace

// Sets its own keys, replacing earlier values under them, and leaves other keys alone. The state
// must be an object or null: a null becomes an object at the first key, while an array or a plain
// value makes the library throw.
void AddEconomyState(json& state)
{
    const FactoryMgr& manager = FactoryMgr::Instance();
    state["gold"] = CurrencyMgr::Instance().Gold();
    state["totalPerSecondIncome"] = manager.PerSecondIncome();
    state["boosts"] = {{"speed", BoostEntry(manager.BoostOpen(), manager.GetSpeedBoostTime())},
                       {"income", BoostEntry(manager.IncomeOpen(), manager.GetIncomeBoostTime())}};
    json factories = json::array();
    for (const auto& [id, factory] : manager.FactoryDic())
        factories.push_back(FactoryEntry(factory));
    state["factories"] = std::move(factories);
}

}  // namespace model
