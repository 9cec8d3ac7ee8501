// ScopedListener: owns one listener on a source (a UiAction) and removes it when it goes out of scope.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Lifetime.hpp"

namespace platform {

// Made by the source (UiAction::Listen). Destroying, resetting or assigning over the handle removes the
// listener; a handle that outlives its source does nothing. Moving hands the listener on: the moved-from
// handle holds none. Not copyable: one listener, one owner.
class ScopedListener {
public:
    // Removes listener `id` from `source`; called only while the source lives.
    using RemoveFn = void (*)(void* source, uint64_t id);

    ScopedListener() = default;
    ScopedListener(LifeWatch sourceLife, void* source, RemoveFn remove, uint64_t id)
        : m_sourceLife(std::move(sourceLife)), m_source(source), m_remove(remove), m_id(id) {}
    ~ScopedListener() { Reset(); }

    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ScopedListener(ScopedListener&& other) noexcept { Take(other); }
    ScopedListener& operator=(ScopedListener&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }

    // Removes the listener now (when its source is still there) and holds none.
    void Reset() {
        if (m_source != nullptr && !m_sourceLife.expired()) {
            m_remove(m_source, m_id);
        }
        m_sourceLife.reset();
        m_source = nullptr;
        m_remove = nullptr;
        m_id = 0;
    }

    // True while the handle holds a listener whose source still lives.
    explicit operator bool() const { return m_source != nullptr && !m_sourceLife.expired(); }

private:
    void Take(ScopedListener& other) {
        m_sourceLife = std::move(other.m_sourceLife);
        m_source = std::exchange(other.m_source, nullptr);
        m_remove = std::exchange(other.m_remove, nullptr);
        m_id = std::exchange(other.m_id, 0);
        other.m_sourceLife.reset();
    }

    LifeWatch m_sourceLife;
    void* m_source = nullptr;
    RemoveFn m_remove = nullptr;
    uint64_t m_id = 0;
};

}  // namespace platform
