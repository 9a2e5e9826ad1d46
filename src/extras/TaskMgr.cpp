/*
 * Turns reported values into completed tasks. Init builds the list from the task table, and the
 * handler then marks, saves and announces each task whose condition is reached; the shop listens
 * for that announcement.
 */
#include "extras/TaskMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "refdata/RefTask.h"

namespace extras {

void TaskMgr::Init()
{
    tasks.clear();
    for (const auto& [id, row] : refdata::RefTask::cacheMap)
        tasks.push_back({id, row.TaskType, row.Condition, app::LocalSave::GetBool("TaskComplete" + std::to_string(id), false)});
    subs.Add<&TaskMgr::OnTaskValueChange>(app::SendType::TaskValueChange, this);
}

void TaskMgr::OnTaskValueChange(app::Payload objs)
{
    if (objs.size() < 2)
        return;
    // any_cast matches exact types, so a sender must pass a TaskType and an int or the message is
    // ignored.
    const auto* type = std::any_cast<refdata::TaskType>(&objs[0]);
    const auto* value = std::any_cast<int>(&objs[1]);
    if (!type || !value)
        return;
    // One message can complete several tasks: a value of 7 completes conditions 5 and 7 but not
    // 10. Completed ones are skipped, so they are not announced again.
    for (Task& task : tasks)
        if (task.type == *type && !task.complete && *value >= task.condition) {
            task.complete = true;
            app::LocalSave::SetBool("TaskComplete" + std::to_string(task.id), true);
            app::Send::SendMsg(app::SendType::TaskComplete, {task.id});
        }
}

}  // namespace extras
