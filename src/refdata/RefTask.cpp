/*
 * Looks up task records by id and fills one from a table row.
 */
#include "refdata/RefTask.h"

#include "engine/core/Log.h"

namespace refdata {

const RefTask* RefTask::GetRef(int key)
{
    if (const auto it = cacheMap.find(key); it != cacheMap.end())
        return &it->second;
    engine::LogError("error RefTask key:" + std::to_string(key));
    return nullptr;
}

void RefTask::LoadByLine(const Row& row, int lineNumber)
{
    RefBase::LoadByLine(row, lineNumber);
    TaskId = GetInt("TaskId");
    // An empty or unknown type reads as Nothing; the unknown one is also logged.
    TaskType = GetEnum<::refdata::TaskType>("TaskType");
    Condition = GetInt("Condition");
}

}  // namespace refdata
