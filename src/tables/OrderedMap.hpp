// A dictionary that remembers insertion order: the parsed tables and every row cache use it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tables_detail {

// String keys are looked up by std::string_view without building a temporary string.
template <typename K>
struct KeyHash {
    using Hash = std::hash<K>;
    using Equal = std::equal_to<K>;
};

struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <>
struct KeyHash<std::string> {
    using Hash = StringKeyHash;
    using Equal = std::equal_to<>;
};

}  // namespace tables_detail

// Iteration walks the entries in the order their keys were first added. Replacing the value of a
// key keeps its place (tables that are read in file order, such as the level ranges, rely on it).
// Nothing is ever erased one by one; Clear empties the whole map.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds the pair unless the key is present; false (and nothing changed) when it is.
    bool TryAdd(K key, V value) {
        auto [slot, added] = m_index.try_emplace(key, m_entries.size());
        if (!added) {
            return false;
        }
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Adds the pair, or replaces the value of a present key in its place.
    void Set(K key, V value) {
        auto [slot, added] = m_index.try_emplace(key, m_entries.size());
        if (added) {
            m_entries.emplace_back(std::move(key), std::move(value));
        } else {
            m_entries[slot->second].second = std::move(value);
        }
    }

    template <typename Q>
    const V* Find(const Q& key) const {
        auto slot = m_index.find(key);
        return slot == m_index.end() ? nullptr : &m_entries[slot->second].second;
    }

    template <typename Q>
    bool Contains(const Q& key) const {
        return m_index.find(key) != m_index.end();
    }

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Reserve(size_t count) {
        m_entries.reserve(count);
        m_index.reserve(count);
    }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // The i-th entry in insertion order.
    const Entry& At(size_t i) const { return m_entries[i]; }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t, typename tables_detail::KeyHash<K>::Hash,
                       typename tables_detail::KeyHash<K>::Equal>
        m_index;
};
