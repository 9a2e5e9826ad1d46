#pragma once

#include "model/BaseMachineInfo.h"

namespace model {

// A hen roost: lets a chicken out (CreateChicken) each time its timer passes the spawn interval. The interval
// follows the factory's FrequencyOfChickens attribute, read at each chicken and at each upgrade.
class HenRoostInfo final : public BaseMachineInfo {
public:
    HenRoostInfo(FactoryInfo& factory, int id);

    // addInterval <- the current FrequencyOfChickens value (5 - 0.5 x level seconds).
    void RefreshFrequency();
    // Once the factory's attributes are built: the interval of the saved level from the start (the income
    // computed at start depends on it), with the first chicken still 0.2 s x ID after start.
    void RestoreFrequency();
    void Update(float speed) override;

    float addInterval = 5.0f;
    float addTimer = 0.0f;

private:
    void Stagger();
};

}  // namespace model
