// Shop rows and their look-up.
#include "tables/RefShop.hpp"

#include "platform/core/Log.hpp"

// Copies one row into typed fields, the base call coming first because the getters take only a
// column name; GetRef then looks rows up in cacheMap.
void RefShop::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    Param = GetInt("Param");
    Desc = GetString("Desc");
}

const RefShop* RefShop::GetRef(int itemID) {
    if (const auto* row = cacheMap.Find(itemID)) {
        return row->get();
    }
    platform::Log::Error("error RefShop key:" + std::to_string(itemID));
    return nullptr;
}
