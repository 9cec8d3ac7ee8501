// Fruit-name rows and their look-up.
#include "tables/RefFruitName.hpp"

#include "platform/core/Log.hpp"

void RefFruitName::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Name = GetString("Name");
}

const RefFruitName* RefFruitName::GetRef(int id) {
    // The cache owns the row, so the pointer holds only until the cache is cleared or that key is
    // set again.
    if (const auto* row = cacheMap.Find(id)) {
        return row->get();
    }
    platform::Log::Error("error RefFruitName key:" + std::to_string(id));
    return nullptr;
}
