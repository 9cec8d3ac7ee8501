// A level's plate locks: plate index -> lock count, kept in the order the entries were first set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// The level set-up fills this like a dictionary (map[plate] = count) and the board applies it entry by
// entry. It keeps first-insertion order, the order the set-up produced (random plate order), rather than
// sorting by plate as std::map would, so whoever walks it sees the locks as they were drawn. A handful
// of entries at most, so a flat list beats a tree.
class LockMap {
public:
    using Entry = std::pair<int32_t, int32_t>;  // plate index, lock count

    LockMap() = default;
    // Later entries for a key already present overwrite its count in place.
    LockMap(std::initializer_list<Entry> entries);

    // The count for the plate, appended as 0 if it is not there yet.
    int32_t& operator[](int32_t plate);
    // The count for the plate, or nullptr.
    const int32_t* Find(int32_t plate) const;
    bool Contains(int32_t plate) const { return Find(plate) != nullptr; }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const LockMap&, const LockMap&) = default;

private:
    std::vector<Entry> m_entries;
};
