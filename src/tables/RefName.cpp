// Player-name rows: look-up and the leaderboard's random name draw.
#include "tables/RefName.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"

#include <unordered_set>

void RefName::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    Name = GetString("Name");
}

const RefName* RefName::GetRef(int id) {
    if (const auto* row = cacheMap.Find(id)) {
        return row->get();
    }
    platform::Log::Error("error RefName key:" + std::to_string(id));
    return nullptr;
}

std::vector<const RefName*> RefName::RandomGetName(int NameNum) {
    const int rowCount = static_cast<int>(cacheMap.Size());
    if (NameNum > rowCount) {
        // Distinct draws could never finish; give every name once instead of hanging.
        platform::Log::Error("RandomGetName: {0} names asked, the name table holds {1}", NameNum, rowCount);
        NameNum = rowCount;
    }
    std::vector<const RefName*> names;
    // Also stops a negative count, which would turn into a huge size in the reserve below.
    if (NameNum <= 0) {
        return names;
    }
    std::unordered_set<int> drawn;
    // Keeps the ids in the order drawn, which the unordered set does not preserve; the set only
    // tells whether an id is new, and a repeated one is drawn again.
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(NameNum));
    while (static_cast<int>(ids.size()) < NameNum) {
        // Relies on the table's ids running from 101 without gaps. An id that has no row is logged
        // by GetRef and leaves a null pointer in the result.
        const int id = platform::Random::Range(101, 101 + rowCount);
        if (drawn.insert(id).second) {
            ids.push_back(id);
        }
    }
    names.reserve(ids.size());
    for (int id : ids) {
        names.push_back(GetRef(id));
    }
    return names;
}
