/*
 * Looks up sign-in records by day and fills one from a table row.
 */
#include "refdata/RefSign.h"

#include "engine/core/Log.h"

namespace refdata {

const RefSign* RefSign::GetRef(int key)
{
    // The pointer refers into the map and dangles once the map is cleared.
    if (const auto it = cacheMap.find(key); it != cacheMap.end())
        return &it->second;
    engine::LogError("error RefSign key:" + std::to_string(key));
    return nullptr;
}

void RefSign::LoadByLine(const Row& row, int lineNumber)
{
    RefBase::LoadByLine(row, lineNumber);
    Day = GetInt("Day");
    RewardType = GetEnum<::refdata::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}

}  // namespace refdata
