#pragma once

#include "refdata/RefBase.h"

#include <map>

namespace refdata {

// One task of table "task", the starter tasks (never loaded by the factory game).
class RefTask : public RefBase {
public:
    int TaskId = 0;
    ::refdata::TaskType TaskType = ::refdata::TaskType::Nothing;
    int Condition = 0;

    static inline std::map<int, RefTask> cacheMap;
    // The record with that key, or null after logging "error RefTask key:" and the key.
    static const RefTask* GetRef(int key);

    std::string GetFirstKeyName() const override { return "TaskId"; }
    void LoadByLine(const Row& row, int lineNumber) override;

protected:
    std::string_view ClassName() const override { return "RefTask"; }
};

}  // namespace refdata
