// Row type of the table "task" (not loaded by the game): tasks and the count each one needs.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"
#include "tables/RefEnum.hpp"

#include <string>
#include <string_view>
#include <utility>

enum class TaskType {
    Nothing = 0,
    SignInDay = 1,
    GradeNum = 2,
    BestScore = 3,
    GameTimes = 4,
    ReliveTimes = 5
};

template <>
struct RefEnumInfo<TaskType> {
    static constexpr std::string_view Name = "TaskType";
    static constexpr std::pair<std::string_view, TaskType> Values[] = {
        {"Nothing", TaskType::Nothing},     {"SignInDay", TaskType::SignInDay},
        {"GradeNum", TaskType::GradeNum},   {"BestScore", TaskType::BestScore},
        {"GameTimes", TaskType::GameTimes}, {"ReliveTimes", TaskType::ReliveTimes}};
};

class RefTask : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefTask";
    static RefCache<int, RefTask> cacheMap;

    int TaskId = 0;
    ::TaskType TaskType = ::TaskType::Nothing;
    int Condition = 0;

    std::string GetFirstKeyName() const override { return "TaskId"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The row, or nothing after logging the miss.
    static const RefTask* GetRef(int taskId);
};

inline RefCache<int, RefTask> RefTask::cacheMap;
