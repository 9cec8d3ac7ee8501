// Level-range rows and the plate count of a level.
#include "tables/RefLv_ChessBroad.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>

void RefLv_ChessBroad::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    UnlockNum = GetInt("UnlockNum");
    Min = GetInt("MinLV");
    Max = GetInt("MaxLV");
}

int RefLv_ChessBroad::GetUnlockNum(int lv) {
    for (const auto& [key, row] : cacheMap) {
        // Both ends belong to the range: with rows 1 to 5 and 5 to 9, level 5 takes the first
        // row's number.
        if (row->Min <= lv && lv <= row->Max) {
            return row->UnlockNum;
        }
    }
    platform::Log::Error("没有返回等级对应的UnlockNum");
    return 1;
}

int RefLv_ChessBroad::LastLevel() {
    // Every row is looked at because the ranges need not be in ascending order; the start value is
    // the answer for an empty table.
    int last = 0;
    for (const auto& [key, row] : cacheMap) {
        last = std::max(last, row->Max);
    }
    return last;
}
