#pragma once

#include "refdata/BaseRefDataMgr.h"

namespace refdata {

// The game's reference tables. The factory game loads "shop" (for the starter shop) and "units" (the money
// suffixes) at start; the language, sign-in and task tables have record types but are never loaded.
class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    // Loads the shop table, then the units table; both are in their maps when this returns.
    void InitBasic();
    // The timed start-up of tables loaded over several frames; its list of loads is empty.
    engine::Routine Init();
    // Empties every record map (a fresh set of singletons does the same).
    static void ClearTables();
};

}  // namespace refdata
