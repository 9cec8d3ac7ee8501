// UiAction: a list of listeners (button clicks, value changes) with handles to remove one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ScopedListener.hpp"

namespace platform {

// Returned by AddListener; 0 is no listener.
struct ListenerHandle {
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(ListenerHandle, ListenerHandle) = default;
};

// Invoke calls the listeners in the order added. A listener may add or remove listeners (even all) while
// it runs: one removed is not called afterwards, one added is first called by the next Invoke. Copying an
// action (cloning its component) copies no listeners: listeners are added by code. Listen returns a handle
// that removes its listener when it goes out of scope; AddListener's plain handle is removed by hand.
template <typename... Args>
class UiAction {
public:
    using Listener = std::function<void(Args...)>;

    UiAction() = default;
    UiAction(const UiAction&) {}
    UiAction& operator=(const UiAction&) {
        RemoveAllListeners();
        return *this;
    }

    ListenerHandle AddListener(Listener listener) {
        ListenerHandle handle{++s_nextId};
        m_entries.push_back({handle, std::move(listener)});
        return handle;
    }
    // The listener stays until the returned handle goes out of scope (or is reset).
    [[nodiscard]] ScopedListener Listen(Listener listener) {
        if (!m_life) {
            m_life = std::make_shared<const LifeToken>();
        }
        const ListenerHandle handle = AddListener(std::move(listener));
        return ScopedListener(m_life, this, &RemoveById, handle.id);
    }
    // False when that listener is not (or no longer) here.
    bool RemoveListener(ListenerHandle handle) {
        for (Entry& entry : m_entries) {
            if (entry.handle == handle && entry.listener) {
                entry.listener = nullptr;
                m_removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (Entry& entry : m_entries) {
            entry.listener = nullptr;
        }
        m_removed = true;
        Compact();
    }
    [[nodiscard]] size_t ListenerCount() const {
        size_t count = 0;
        for (const Entry& entry : m_entries) {
            count += entry.listener ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args) {
        ++m_invoking;
        size_t count = m_entries.size();
        for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
            if (m_entries[i].listener) {
                // A copy: the listener may add listeners, which can move the vector.
                Listener call = m_entries[i].listener;
                call(args...);
            }
        }
        --m_invoking;
        Compact();
    }

private:
    struct Entry {
        ListenerHandle handle;
        Listener listener;
    };

    static void RemoveById(void* action, uint64_t id) {
        static_cast<UiAction*>(action)->RemoveListener(ListenerHandle{id});
    }

    void Compact() {
        if (m_invoking > 0 || !m_removed) {
            return;
        }
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.listener; });
        m_removed = false;
    }

    static inline uint64_t s_nextId = 0;
    std::vector<Entry> m_entries;
    int m_invoking = 0;
    bool m_removed = false;
    // Watched by the ScopedListener handles; made by the first Listen, never copied (a copy is a new
    // action the handles know nothing of).
    std::shared_ptr<const LifeToken> m_life;
};

}  // namespace platform
