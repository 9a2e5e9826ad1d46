#pragma once

#include "model/BaseMachineInfo.h"

namespace model {

// A collect arm. It has no timer: its view catches the chickens. The first arm unlocks itself the first time
// the game starts.
class CollectArmInfo final : public BaseMachineInfo {
public:
    CollectArmInfo(FactoryInfo& factory, int id);
};

}  // namespace model
