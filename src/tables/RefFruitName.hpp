// Row type of the table "fruitname". One row per fruit type: the key is the fruit type id, Name the fruit's
// model template in the "Fruit" folder.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"

#include <string>
#include <string_view>

class RefFruitName : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefFruitName";
    // Filled once at start-up, read-only afterwards.
    static RefCache<int, RefFruitName> cacheMap;

    int Index = 0;
    std::string Name;

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The row, or nothing after logging the miss.
    static const RefFruitName* GetRef(int id);
};

inline RefCache<int, RefFruitName> RefFruitName::cacheMap;
