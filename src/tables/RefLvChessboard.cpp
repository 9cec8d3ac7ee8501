// Level-range rows and the plate count of a level.
#include "tables/RefLvChessboard.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>

void RefLvChessboard::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    UnlockNum = GetInt("UnlockNum");
    Min = GetInt("MinLV");
    Max = GetInt("MaxLV");
}

namespace {

// The plates of the board (GameMgr::MaxPlateNum; the tables sit below the puzzle and cannot ask it).
constexpr int kBoardPlates = 16;

}  // namespace

bool RefLvChessboard::Usable() const {
    return usable && 1 <= Min && Min <= Max && 1 <= UnlockNum && UnlockNum <= kBoardPlates;
}

int RefLvChessboard::GetUnlockNum(int lv) {
    for (const auto& [key, row] : cacheMap) {
        if (row->Min <= lv && lv <= row->Max) {
            return row->UnlockNum;
        }
    }
    platform::Log::Error("没有返回等级对应的UnlockNum");
    return 1;
}

int RefLvChessboard::LastLevel() {
    int last = 0;
    for (const auto& [key, row] : cacheMap) {
        last = std::max(last, row->Max);
    }
    return last;
}
