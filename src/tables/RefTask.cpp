// Task rows and their look-up.
#include "tables/RefTask.hpp"

#include "platform/core/Log.hpp"

// Fills the fields by column name once the base has taken the row; GetRef lends the cached row, so
// callers must handle null.
void RefTask::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    TaskId = GetInt("TaskId");
    TaskType = GetEnum<::TaskType>("TaskType");
    Condition = GetInt("Condition");
}

const RefTask* RefTask::GetRef(int taskId) {
    if (const auto* row = cacheMap.Find(taskId)) {
        return row->get();
    }
    platform::Log::Error("error RefTask key:" + std::to_string(taskId));
    return nullptr;
}
