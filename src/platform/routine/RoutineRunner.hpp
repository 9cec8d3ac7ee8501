// Owns started routines and steps them once per frame; RoutineHandle is the weak handle to one of them.
#pragma once

#include "platform/routine/Routine.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RoutineRunner;

// Routines started so far by every runner (never goes down): a frame that started one shows here even
// when another ended in it.
[[nodiscard]] uint64_t RoutinesStarted();

namespace detail {
// One started routine. Lives in its runner; handles see it through a weak pointer.
struct RoutineEntry {
    RoutineRunner* runner = nullptr;
    Routine::Handle frame;  // empty once the routine ended or was stopped
    std::string name;
    uint64_t id = 0;
    bool resuming = false;       // its code is on the call stack right now
    bool stopRequested = false;  // stopped while resuming: the frame goes at the next suspension
};
}  // namespace detail

// Safe to keep after the routine ended and after its runner is gone: it then reads "not running" and
// Stop does nothing. A default-constructed handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;

    [[nodiscard]] bool IsRunning() const;
    // Stops the routine and destroys its frame at once (releasing everything it holds). A routine that
    // stops itself (or the routine whose code is still on the stack under it, having started it)
    // keeps running up to its next co_await, where its frame is destroyed.
    void Stop() const;
    // Unique per started routine in the process; 0 for an empty handle.
    [[nodiscard]] uint64_t Id() const { return m_id; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.m_id == b.m_id; }

private:
    friend class RoutineRunner;
    RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry, uint64_t id)
        : m_entry(std::move(entry)), m_id(id) {}
    std::weak_ptr<detail::RoutineEntry> m_entry;
    uint64_t m_id = 0;
};

// Routines are stepped in the order they were started. One Step per frame (Time::BeginFrame between
// steps): a wait counts the frames after the one it began in.
//
// Start runs the routine at once, until its first co_await, so what it does before its first wait
// takes effect before Start returns; also when called from inside another routine's step. A routine that ends
// there returns a handle that is already not running.
//
// A routine that throws is dropped: the error is logged with Log::Error ("Routine stopped by an error:
// ..."), its frame destroyed, and the step goes on with the other routines. An error in a nested routine
// first comes out of the co_await in the awaiting routine, which may catch it.
class RoutineRunner {
public:
    RoutineRunner() = default;
    // Stops every routine (their frames are destroyed). Must not run from inside one of its routines.
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Routine routine);
    // A named routine can also be stopped by its name.
    RoutineHandle Start(Routine routine, std::string name);

    void Stop(const RoutineHandle& handle);
    // Stops every running routine started with this name.
    void Stop(std::string_view name);
    void StopAll();

    // Resumes every routine whose wait is over. Not re-entrant: a routine must not step its own runner.
    void Step();

    [[nodiscard]] size_t RunningCount() const;

private:
    friend class RoutineHandle;
    void StopEntry(detail::RoutineEntry& entry);
    void Resume(detail::RoutineEntry& entry);
    static void Finish(detail::RoutineEntry& entry);

    std::vector<std::shared_ptr<detail::RoutineEntry>> m_entries;
    bool m_stepping = false;
    bool m_dying = false;
};

}  // namespace platform
