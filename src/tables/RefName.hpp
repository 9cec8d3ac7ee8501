// Row type of the table "name". The player names of the simulated leaderboard; ids run without gaps from 101.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"

#include <string>
#include <string_view>
#include <vector>

class RefName : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefName";
    // Filled once at start-up, read-only afterwards.
    static RefCache<int, RefName> cacheMap;

    int ItemId = 0;
    std::string Name;

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The row, or nothing after logging the miss.
    static const RefName* GetRef(int id);
    // NameNum distinct rows drawn at random among the ids 101 to 100 + the row count, in drawing order.
    // An id without a row leaves a null entry (after the miss log). Asking for more names than the table
    // holds logs an error and gives one of each.
    static std::vector<const RefName*> RandomGetName(int NameNum);
};

inline RefCache<int, RefName> RefName::cacheMap;
