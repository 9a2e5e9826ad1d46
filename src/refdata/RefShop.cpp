/*
 * Looks up shop records by key and fills one from a table row; GetRef finds nothing until the
 * table is loaded.
 */
#include "refdata/RefShop.h"

#include "engine/core/Log.h"

namespace refdata {

const RefShop* RefShop::GetRef(int key)
{
    if (const auto it = cacheMap.find(key); it != cacheMap.end())
        return &it->second;
    engine::LogError("error RefShop key:" + std::to_string(key));
    return nullptr;
}

void RefShop::LoadByLine(const Row& row, int lineNumber)
{
    RefBase::LoadByLine(row, lineNumber);
    ItemId = GetInt("ItemId");
    // The member UnLockType hides the enumeration's name here, hence the full qualification.
    UnLockType = GetEnum<::refdata::UnLockType>("UnLockType");
    Param = GetInt("Param");
    Desc = GetString("Desc");
}

}  // namespace refdata
