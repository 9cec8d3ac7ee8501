// The player's persistent prop stock: one stored count per prop, kept under "<owner>_PROPNUM_<prop>".
#pragma once

#include "persistence/LocalSave.hpp"
#include "persistence/Saturating.hpp"
#include "persistence/SaveSchedule.hpp"

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

// One stock entry. The count is read once at construction and written back at every change; there is
// no lower bound, so a stored negative count is kept as it is. Changes stop at the ends of int. A grant
// asks for a save at the end of the frame.
template <typename T>
class PropNum {
public:
    static constexpr std::string_view SaveName = "{0}_PROPNUM_{1}";

    T Prop;
    std::string SaveID;

    PropNum(T prop, std::string_view BelongID)
        : Prop(prop), SaveID(fmt::format(fmt::runtime(SaveName), BelongID, Name(prop))) {
        propHasNum = LocalSave::GetInt(SaveID, 0);
    }

    int PropHasNum() const { return propHasNum; }
    void Add(int num) {
        propHasNum = SaturatingAdd(propHasNum, num);
        LocalSave::SetInt(SaveID, propHasNum);
        if (num > 0) {
            SaveSchedule::Request(SaveMoment::PropGranted);
        }
    }
    void Use(int num) {
        propHasNum = SaturatingSub(propHasNum, num);
        LocalSave::SetInt(SaveID, propHasNum);
    }

private:
    int propHasNum = 0;
};

// One entry per value of T, in declaration order (EnumValues(T) beside the enumeration lists them),
// all owned by "OnlyOne": the game has a single stock.
template <typename T>
class PropCtr {
public:
    std::map<T, PropNum<T>> dis;

    PropCtr() {
        for (T value : EnumValues(T{})) {
            dis.emplace(value, PropNum<T>(value, "OnlyOne"));
        }
    }

    // The entry of a prop; every value of T has one.
    PropNum<T>& Get(T prop) { return dis.at(prop); }
    const PropNum<T>& Get(T prop) const { return dis.at(prop); }
};
