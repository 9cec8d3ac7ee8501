// Sign-in rows and their look-up.
#include "tables/RefSign.hpp"

#include "platform/core/Log.hpp"

// Loads a row through the base and reads its columns by name; GetRef lends the cached row for a
// day, or logs and returns null.
void RefSign::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Day = GetInt("Day");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}

const RefSign* RefSign::GetRef(int day) {
    if (const auto* row = cacheMap.Find(day)) {
        return row->get();
    }
    platform::Log::Error("error RefSign key:" + std::to_string(day));
    return nullptr;
}
