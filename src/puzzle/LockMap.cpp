// A level's plate locks in insertion order.
#include "puzzle/LockMap.hpp"

// Keeps plate locks in a flat list searched from the front, so setting an existing plate changes
// its count without moving it.
LockMap::LockMap(std::initializer_list<Entry> entries) {
    for (const auto& [plate, count] : entries) {
        (*this)[plate] = count;
    }
}

int32_t& LockMap::operator[](int32_t plate) {
    for (auto& entry : m_entries) {
        if (entry.first == plate) {
            return entry.second;
        }
    }
    // Appending may reallocate the list, so references returned earlier must not be kept.
    return m_entries.emplace_back(plate, 0).second;
}

const int32_t* LockMap::Find(int32_t plate) const {
    for (const auto& entry : m_entries) {
        if (entry.first == plate) {
            return &entry.second;
        }
    }
    return nullptr;
}
