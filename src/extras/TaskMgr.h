#pragma once

#include "app/BroadcastCallBack.h"
#include "app/Singleton.h"
#include "app/Subscriptions.h"
#include "refdata/RefEnums.h"

#include <vector>

namespace extras {

// The starter tasks: one per row of the task table (none are loaded in the factory game). A task completes
// when a TaskValueChange of its kind reaches its condition.
class TaskMgr : public app::Singleton<TaskMgr> {
public:
    struct Task {
        int id = 0;
        refdata::TaskType type = refdata::TaskType::Nothing;
        int condition = 0;
        bool complete = false;
    };

    void Init();
    void Clear() { tasks.clear(); }
    const std::vector<Task>& Tasks() const { return tasks; }

private:
    void OnTaskValueChange(app::Payload objs);
    std::vector<Task> tasks;
    app::Subscriptions subs;
};

}  // namespace extras
