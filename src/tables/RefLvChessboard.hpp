// Row type of the table "lv_chessbroad": level ranges and the number of plates in play for each.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"

#include <string>
#include <string_view>

class RefLvChessboard : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefLv_ChessBroad";
    // Filled once at start-up, read-only afterwards; file order matters (first matching range wins).
    static RefCache<int, RefLvChessboard> cacheMap;

    int Index = 0;
    // Plates in play for levels Min to Max (inclusive).
    int UnlockNum = 0;
    int Min = 0;
    int Max = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }
    // Every column a number, a range that holds a level, and a plate count the board has.
    bool Usable() const override;

    // UnlockNum of the first row, in file order, whose range holds lv; 1 after logging when none does.
    static int GetUnlockNum(int lv);
    // The highest MaxLV of the table: the last level the game can lay out. 0 when the table is empty.
    static int LastLevel();
};

inline RefCache<int, RefLvChessboard> RefLvChessboard::cacheMap;
