// TaskMgr: the task list. Dormant: its table is never loaded, so there are no tasks and nothing to read.
#pragma once

#include "frame/Singleton.hpp"

class TaskMgr : public Singleton<TaskMgr> {
public:
    // Each task reads its own progress under its task type's name; with no tasks nothing is read.
    void Init() {}
    void Clear() {}

private:
    friend class Singleton<TaskMgr>;
    TaskMgr() = default;
};
