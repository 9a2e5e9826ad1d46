#pragma once

#include "app/Singleton.h"

namespace extras {

// The starter battle state; the factory game never enters it.
class BattleMgr : public app::Singleton<BattleMgr> {
public:
    void Init() {}
    void Clear() {}
    void StartBattle();   // the player's battle start (empty), then state 1
    int State() const { return state; }

private:
    int state = 0;
};

}  // namespace extras
