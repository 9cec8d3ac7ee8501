// Number-unit rows and their look-up.
#include "tables/RefUnits.hpp"

#include "platform/core/Log.hpp"

// Reads key and suffix after the base has taken the row; GetRef lends the cached row, or logs and
// returns null.
void RefUnits::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}

const RefUnits* RefUnits::GetRef(int taskId) {
    if (const auto* row = cacheMap.Find(taskId)) {
        return row->get();
    }
    platform::Log::Error("error RefUnits key:" + std::to_string(taskId));
    return nullptr;
}
