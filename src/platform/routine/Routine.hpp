// The delayed-routine coroutine type and what a routine may co_await: Wait, WaitUnscaled, NextFrame and
// another Routine (run nested to its end).
//
//   platform::Routine Blink(Light& light) {
//       for (int i = 0; i < 3; ++i) {
//           light.on = !light.on;
//           co_await platform::Wait(0.5f);
//       }
//   }
//   RoutineHandle handle = runner.Start(Blink(light));
//
// A Routine does nothing until a RoutineRunner starts it (or another routine awaits it). Its
// parameters are copied into its frame, so they live exactly as long as the routine; stopping it
// destroys the frame at once. Beware lambda captures: a coroutine lambda keeps a pointer to the lambda
// object, not a copy of it, so `runner.Start([x]() -> Routine {...}())` reads a dead lambda after its
// first suspension. Use MakeRoutine(lambda), which keeps the lambda inside the routine's frame.
#pragma once

#include "platform/core/BlockPool.hpp"
#include "platform/routine/Coroutine.hpp"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

enum class RoutineWaitKind : uint8_t { Frame, Scaled, Unscaled };

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // Runs when a routine ends: back to the routine that awaited it, or to whoever resumed the chain.
    // The awaiting routine is resumed by a plain call rather than by returning its handle (symmetric
    // transfer): the browser build's WebAssembly has no tail calls to make the returned handle free.
    // A nested routine that ends while its parent is still starting it is not resumed into: the parent's
    // await_suspend sees it done and goes on without suspending, so a loop of routines that end at once
    // does not deepen the stack.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Frames are made and dropped every time a pulse or a delay starts: they come from the pool.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            BlockPool::Free(frame, bytes);
        }

        // The outermost routine of a nested chain; its fields below describe the whole chain's wait.
        promise_type* root = this;
        // The routine that awaits this one (nested), resumed when this one ends.
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;
        // True while the awaiting routine's await_suspend runs this one's first steps.
        bool starting = false;

        // Root only: the innermost suspended routine and what it waits for.
        Handle leaf;
        RoutineWaitKind waitKind = RoutineWaitKind::Frame;
        double waitLeft = 0.0;
        // Time::FrameCount() when the wait began; a wait never counts the frame it began in.
        int64_t waitFrame = 0;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool Valid() const { return static_cast<bool>(m_handle); }

    // co_await on a routine runs it nested: it starts at once and the awaiting routine resumes in the
    // same step in which it ends. An error thrown inside comes out of the co_await.
    bool await_ready() const noexcept {
        assert(m_handle && !m_handle.done() && "co_await on an empty or finished Routine");
        return false;
    }
    // Starts the nested routine; false (go on at once) when it ended without waiting.
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const;

    // The runner takes the frame over; the Routine is empty afterwards.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// What Wait, WaitUnscaled and NextFrame return. Only a Routine can await it.
class RoutineWait {
public:
    RoutineWait(RoutineWaitKind kind, float seconds) : m_kind(kind), m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    RoutineWaitKind m_kind;
    float m_seconds;
};

// Resumes in the first step of a later frame in which the scaled frame times since the wait began add
// up to `seconds` (0.01 ms of float rounding counts as reached). The frame the wait began in never
// counts: started in frame k with 0.25 s frames, Wait(1.0f) resumes in frame k + 4. Wait(0) or less
// resumes in the next frame's step. While the time scale is 0 it never resumes.
[[nodiscard]] inline RoutineWait Wait(float seconds) {
    return {RoutineWaitKind::Scaled, seconds};
}
// As Wait, counting real frame times (ignores the time scale).
[[nodiscard]] inline RoutineWait WaitUnscaled(float seconds) {
    return {RoutineWaitKind::Unscaled, seconds};
}
// Resumes in the next frame's step.
[[nodiscard]] inline RoutineWait NextFrame() {
    return {RoutineWaitKind::Frame, 0.0f};
}

// Wraps a callable that returns a Routine (a coroutine lambda, captures included) so that the callable
// lives in the routine's own frame for as long as the routine runs.
template <typename Callable>
Routine MakeRoutine(Callable callable) {
    co_await callable();
}

}  // namespace platform
