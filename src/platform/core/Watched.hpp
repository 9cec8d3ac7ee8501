// Watched<T>: a borrowed pointer kept with its target's LifeWatch, so it reads null once the target is gone.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

#include "platform/core/Lifetime.hpp"

namespace platform {

// Holds a pointer the holder does not own (a component, a game object, a window) together with the watch
// of the target's Lifetime. Get() is the pointer while the target lives and nullptr once it has been freed;
// Live() is also nullptr from the moment the target is destroyed (Scene::Destroy, freed at the end of the
// frame). Copying a Watched copies the borrow.
//
// A pointer into an object that cannot be watched itself (a Transform, a child's member) is kept with the
// watch of what owns it: Watched(&button->transform(), window.Watch()).
template <typename T>
class Watched {
public:
    Watched() = default;
    // Watches target (nullptr holds nothing). T must have Watch().
    Watched(T* target)  // NOLINT(google-explicit-constructor): assigning a pointer is the common use
        : m_target(target), m_watch(target != nullptr ? target->Watch() : LifeWatch()) {}
    // A target that lives exactly as long as the owner of watch.
    Watched(T* target, LifeWatch watch)
        : m_target(target), m_watch(target != nullptr ? std::move(watch) : LifeWatch()) {}

    // The target, or nullptr when none is held or it has been freed.
    [[nodiscard]] T* Get() const { return m_target != nullptr && !m_watch.expired() ? m_target : nullptr; }
    // Get(), and nullptr as well once the target waits to be freed (destroyed this frame). Only for
    // targets with IsDestroyed() (objects and components).
    [[nodiscard]] T* Live() const {
        T* target = Get();
        return target != nullptr && !target->IsDestroyed() ? target : nullptr;
    }

    // The pointer as it was set, alive or not: only for comparing identity, never to dereference.
    [[nodiscard]] const T* Address() const { return m_target; }

    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "Watched: the target is gone");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Watched& watched, std::nullptr_t) { return watched.Get() == nullptr; }

    // Holds nothing.
    void Reset() { *this = Watched(); }

private:
    T* m_target = nullptr;
    LifeWatch m_watch;
};

}  // namespace platform
