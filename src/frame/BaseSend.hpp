// The bus machinery for any key type: key -> receivers in registration order, and in-order dispatch.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"

// Key -> list of receivers. A list, once created for a key, is never removed or moved (even when it runs
// empty), so a dispatch may keep a pointer to it while its receivers register and unregister.
// Enumeration and integer keys in [0, kDenseLimit) are found by index (the game's message kinds are 1 to
// 37); any other key goes through a hash map and needs std::hash.
template <typename T>
class BroadcastTable {
public:
    using List = std::vector<BroadcastCallBack>;
    static constexpr std::size_t kDenseLimit = 1024;

    // The key's list, or nullptr when nobody ever registered for the key.
    List* Find(const T& key) const {
        std::size_t index = 0;
        if (DenseIndex(key, index)) {
            return index < m_dense.size() ? m_dense[index].get() : nullptr;
        }
        auto it = m_sparse.find(key);
        return it == m_sparse.end() ? nullptr : &it->second;
    }

    // The key's list, created empty on first use.
    List& Obtain(const T& key) {
        std::size_t index = 0;
        if (DenseIndex(key, index)) {
            if (index >= m_dense.size()) {
                m_dense.resize(index + 1);
            }
            if (!m_dense[index]) {
                m_dense[index] = std::make_unique<List>();
            }
            return *m_dense[index];
        }
        return m_sparse[key];  // unordered_map keeps element addresses across rehashing
    }

private:
    static bool DenseIndex(const T& key, std::size_t& index) {
        if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
            using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                  std::type_identity<T>>::type;
            const U value = static_cast<U>(key);
            if constexpr (std::is_signed_v<U>) {
                if (value < 0) {
                    return false;
                }
            }
            if (static_cast<std::make_unsigned_t<U>>(value) >= kDenseLimit) {
                return false;
            }
            index = static_cast<std::size_t>(value);
            return true;
        } else {
            (void)key;
            (void)index;
            return false;
        }
    }

    std::vector<std::unique_ptr<List>> m_dense;
    mutable std::unordered_map<T, List> m_sparse;
};

// A process-wide bus keyed by T; K is the concrete bus (CRTP through Singleton<K>).
// Everything runs on the main thread; nothing here is guarded against other threads.
template <typename T, typename K>
class BaseSend : public Singleton<K> {
public:
    BroadcastTable<T> broadcastTable;

    // Appends the receiver to the key's list unless an equal one is already there.
    void BaseRegisterMsg(T _type, const BroadcastCallBack& _callback) {
        auto& list = broadcastTable.Obtain(_type);
        if (std::find(list.begin(), list.end(), _callback) == list.end()) {
            list.push_back(_callback);
        }
    }

    // Removes the receiver if the key's list holds it; otherwise nothing happens. The list itself stays.
    void BaseUnregisterMsg(T _type, const BroadcastCallBack& _callback) {
        auto* list = broadcastTable.Find(_type);
        if (list == nullptr) {
            return;
        }
        auto it = std::find(list->begin(), list->end(), _callback);
        if (it != list->end()) {
            list->erase(it);
        }
    }

    // Calls every receiver of the key with the same payload object, synchronously and in list order.
    // The list is re-read before every call: a receiver registered meanwhile is called in this dispatch
    // (it went to the end); one that unregisters itself makes the next receiver slide into its index, and
    // that one is skipped this time. Nothing is caught: a receiver that throws ends the dispatch and the
    // exception reaches the sender.
    void BaseSendMsg(T _type, BroadcastPayload& _objs) {
        const auto* list = broadcastTable.Find(_type);
        if (list == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const BroadcastCallBack callback = (*list)[i];  // copy: the call may reshape the list
            callback(_objs);
        }
    }
};
