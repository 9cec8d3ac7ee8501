// Row type of the table "sign" (not loaded by the game): the reward of each sign-in day.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"
#include "tables/RefEnum.hpp"

#include <string>
#include <string_view>
#include <utility>

enum class RewardType { Coin = 0, Item = 1 };

template <>
struct RefEnumInfo<RewardType> {
    static constexpr std::string_view Name = "RewardType";
    static constexpr std::pair<std::string_view, RewardType> Values[] = {{"Coin", RewardType::Coin},
                                                                         {"Item", RewardType::Item}};
};

class RefSign : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefSign";
    static RefCache<int, RefSign> cacheMap;

    int Day = 0;
    ::RewardType RewardType = ::RewardType::Coin;
    int RewardNum = 0;

    std::string GetFirstKeyName() const override { return "Day"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The row, or nothing after logging the miss.
    static const RefSign* GetRef(int day);
};

inline RefCache<int, RefSign> RefSign::cacheMap;
