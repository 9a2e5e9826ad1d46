/*
 * Looks up money suffixes by id and fills one from a table row.
 */
#include "refdata/RefUnits.h"

#include "engine/core/Log.h"

namespace refdata {

const RefUnits* RefUnits::GetRef(int key)
{
    // find, unlike operator[], adds no blank record for an unknown key.
    if (const auto it = cacheMap.find(key); it != cacheMap.end())
        return &it->second;
    engine::LogError("error RefUnits key:" + std::to_string(key));
    return nullptr;
}

void RefUnits::LoadByLine(const Row& row, int lineNumber)
{
    RefBase::LoadByLine(row, lineNumber);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}

}  // namespace refdata
