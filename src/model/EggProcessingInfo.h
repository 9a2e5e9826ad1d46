#pragma once

#include "model/BaseMachineInfo.h"
#include "model/UpgradeData.h"
#include "model/UpgradeDataType.h"

#include <map>
#include <string>

namespace model {

// An egg processing machine. Eggs the view delivers fill a working store of 9 (overflow goes to an extra store
// the player empties for gold); the machine catches one egg at a time, announces it as a plate, processes the
// plate into one white and one yolk, and hands every third white and every third yolk on as a jar. All timing
// is here; the view animates the announcements and calls back AddPlate and CheckWhiteAndYolk.
class EggProcessingInfo final : public BaseMachineInfo {
public:
    EggProcessingInfo(FactoryInfo& factory, int id);

    void InitUpgrade();
    // exMaxEggNumber and profitSpeed from the two attributes.
    void RefreshData();
    void Update(float speed) override;

    bool CanAddEgg() const { return eggNumber < maxEggNumber; }
    void AddEgg();
    bool CanAddExEgg() const { return exEggNumber < exMaxEggNumber; }
    void AddExEgg();
    void CollectExEgg() { exEggNumber = 0; }
    // "Max" when the extra store is full, else "count/capacity".
    std::string GetExEggDesc() const;
    // A plate has arrived: processed at once when the machine is idle, else it waits (at most one waits).
    void AddPlate();
    void CheckPlate();
    void StartCatchEgg();
    void StartProcessingEgg();
    // Called by the view at the end of each processing animation: sends a white jar, then a yolk jar, for
    // each count that has reached 3.
    void CheckWhiteAndYolk();
    bool CanUpgrade() const;
    // Seconds one egg costs this machine; used by the factory's income formula.
    float GetCostEggSpeed() const { return (addInterval + processingTime) / profitSpeed; }

    std::map<UpgradeDataType, UpgradeData>& UpgradeDataDic() { return upgradeDataDic; }
    const std::map<UpgradeDataType, UpgradeData>& UpgradeDataDic() const { return upgradeDataDic; }

    float addInterval = 0.3f;
    float addTimer = 0.0f;
    float processingTime = 1.515f;
    float processingTimer = 0.0f;
    bool onProcessing = false;
    float checkCatchInterval = 0.977f;
    float checkCatchTimer = 0.0f;
    float catchTime = 1.1633f;
    float catchTimer = 0.0f;
    bool onCatchEgg = false;
    bool havePlate = false;
    int whiteCount = 0;
    int yolkCount = 0;
    float profitSpeed = 0.5f;
    int maxEggNumber = 9;
    int eggNumber = 0;
    int exMaxEggNumber = 0;
    int exEggNumber = 0;

private:
    void UpdateProcessing(float step);
    void UpdateCatch(float step);

    std::map<UpgradeDataType, UpgradeData> upgradeDataDic;
};

}  // namespace model
