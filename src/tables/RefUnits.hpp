// Row type of the table "units". The unit suffixes of abbreviated numbers: the row with key n is the suffix
// of the (n + 1)-th step of thousands.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"

#include <string>
#include <string_view>

class RefUnits : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefUnits";
    // Filled once at start-up, read-only afterwards.
    static RefCache<int, RefUnits> cacheMap;

    int UnitsID = 0;
    std::string Part;

    std::string GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The row, or nothing after logging the miss.
    static const RefUnits* GetRef(int taskId);
};

inline RefCache<int, RefUnits> RefUnits::cacheMap;
