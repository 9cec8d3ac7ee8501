// The Routine coroutine's chaining of nested routines and its waits.
#include "platform/routine/Routine.hpp"

#include "platform/core/Time.hpp"

namespace platform {

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.starting || !promise.continuation) {
        return;
    }
    // The parent may destroy this frame before the call returns: nothing of it is read afterwards.
    coro::coroutine_handle<> parent = promise.continuation;
    parent.resume();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = m_handle.promise();
    child.root = parent.promise().root;
    child.continuation = parent;
    child.starting = true;
    m_handle.resume();
    child.starting = false;
    return !m_handle.done();
}

void Routine::await_resume() const {
    if (m_handle.promise().error) {
        std::rethrow_exception(m_handle.promise().error);
    }
}

void RoutineWait::await_suspend(Routine::Handle waiting) const noexcept {
    Routine::promise_type& root = *waiting.promise().root;
    root.leaf = waiting;
    root.waitKind = m_kind;
    root.waitLeft = m_seconds;
    root.waitFrame = Time::FrameCount();
}

}  // namespace platform
