// Row type of the table "shop" (not loaded by the game): shop items and how each is unlocked.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"
#include "tables/RefEnum.hpp"

#include <string>
#include <string_view>
#include <utility>

enum class UnLockType { None = 0, Gold = 1, Task = 2 };

template <>
struct RefEnumInfo<UnLockType> {
    static constexpr std::string_view Name = "UnLockType";
    static constexpr std::pair<std::string_view, UnLockType> Values[] = {
        {"None", UnLockType::None}, {"Gold", UnLockType::Gold}, {"Task", UnLockType::Task}};
};

class RefShop : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefShop";
    static RefCache<int, RefShop> cacheMap;

    int ItemId = 0;
    ::UnLockType UnLockType = ::UnLockType::None;
    int Param = 0;
    std::string Desc;

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The row, or nothing after logging the miss.
    static const RefShop* GetRef(int itemID);
};

inline RefCache<int, RefShop> RefShop::cacheMap;
