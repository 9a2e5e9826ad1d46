#include "extras/BattleMgr.h"

namespace extras {

void BattleMgr::StartBattle()
{
    // The player's own battle start does nothing in the factory game.
    state = 1;
}

}  // namespace extras
