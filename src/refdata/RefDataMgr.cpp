#include "refdata/RefDataMgr.h"

#include "refdata/RefLanguage.h"
#include "refdata/RefShop.h"
#include "refdata/RefSign.h"
#include "refdata/RefTask.h"
#include "refdata/RefUnits.h"

namespace refdata {

void RefDataMgr::InitBasic()
{
    LoadGeneric(RefShop::cacheMap);
    LoadGeneric(RefUnits::cacheMap);
}

engine::Routine RefDataMgr::Init()
{
    engine::LogInfo("RefDataMgr Init Start!!!");
    // Tables that load over several frames would be awaited here, one Co_LoadGeneric each; there are none.
    engine::LogInfo("RefDataMgr Init End!!!");
    co_return;
}

void RefDataMgr::ClearTables()
{
    RefUnits::cacheMap.clear();
    RefShop::cacheMap.clear();
    RefLanguage::cacheMap.clear();
    RefSign::cacheMap.clear();
    RefTask::cacheMap.clear();
    pendings = 0;
}

}  // namespace refdata
