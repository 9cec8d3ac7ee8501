// Starting, stepping and stopping routines; the handle's view of them.
#include "platform/routine/RoutineRunner.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>

namespace platform {
namespace {

// Frame times are float sums; a wait this close to its end counts as ended, so rounding never costs a frame.
constexpr double kWaitTolerance = 1e-5;

// The last id handed out. Counting starts at 1, which leaves 0 free for the empty handle, and the
// same number serves as the total that RoutinesStarted reports.
uint64_t g_lastRoutineId = 0;

uint64_t NextRoutineId() {
    return ++g_lastRoutineId;
}

// A std::exception_ptr gives up its message only by being rethrown and caught. Something thrown
// that is not a std::exception keeps the text "unknown error".
void LogError(const detail::RoutineEntry& entry, const std::exception_ptr& error) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (entry.name.empty()) {
        Log::Error("Routine stopped by an error: {0}", what);
    } else {
        Log::Error("Routine '{0}' stopped by an error: {1}", entry.name, what);
    }
}

}  // namespace

uint64_t RoutinesStarted() {
    return g_lastRoutineId;
}

// The lock fails once the runner has erased the entry. Before that, a finished entry can still be
// in the list with an empty frame, so the frame is tested as well.
bool RoutineHandle::IsRunning() const {
    std::shared_ptr<detail::RoutineEntry> entry = m_entry.lock();
    return entry && entry->frame && !entry->stopRequested;
}

void RoutineHandle::Stop() const {
    if (std::shared_ptr<detail::RoutineEntry> entry = m_entry.lock()) {
        entry->runner->StopEntry(*entry);
    }
}

RoutineRunner::~RoutineRunner() {
    // Set before StopAll, so that a routine started by a destructor during the teardown is
    // finished in Start without running any of its code.
    m_dying = true;
    assert(std::none_of(m_entries.begin(), m_entries.end(),
                        [](const std::shared_ptr<detail::RoutineEntry>& entry) { return entry->resuming; }) &&
           "a RoutineRunner was destroyed from inside one of its own routines");
    StopAll();
    // Destroying frames can start routines (a capture's destructor); those go too.
    while (!m_entries.empty()) {
        // Swapped into a local list because Finish may run destructors that append to m_entries,
        // which would invalidate this loop's iterators. The outer loop picks up what they added.
        std::vector<std::shared_ptr<detail::RoutineEntry>> entries;
        entries.swap(m_entries);
        for (const auto& entry : entries) {
            Finish(*entry);
        }
    }
}

RoutineHandle RoutineRunner::Start(Routine routine) {
    return Start(std::move(routine), std::string());
}

RoutineHandle RoutineRunner::Start(Routine routine, std::string name) {
    assert(routine.Valid() &&
           "RoutineRunner::Start was given an empty Routine (moved from, or already started)");
    auto entry = std::allocate_shared<detail::RoutineEntry>(PoolAllocator<detail::RoutineEntry>());
    entry->runner = this;
    entry->frame = routine.Release();
    // Resume enters through leaf, so it has to point at the routine's own frame before the first
    // run.
    entry->frame.promise().leaf = entry->frame;
    entry->name = std::move(name);
    entry->id = NextRoutineId();
    // Listed before its first run, so the routine's own code can already stop it by name or
    // through StopAll. The local shared pointer keeps the entry alive if the vector reallocates
    // meanwhile.
    m_entries.push_back(entry);
    RoutineHandle handle(entry, entry->id);
    if (m_dying) {
        Finish(*entry);
        return handle;
    }
    Resume(*entry);
    return handle;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    std::shared_ptr<detail::RoutineEntry> entry = handle.m_entry.lock();
    if (!entry) {
        return;
    }
    assert(entry->runner == this && "RoutineRunner::Stop was given a handle of another runner");
    StopEntry(*entry);
}

void RoutineRunner::Stop(std::string_view name) {
    // Index loop: stopping can start routines (a capture's destructor), which appends entries.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        detail::RoutineEntry& entry = *m_entries[i];
        if (entry.frame && entry.name == name) {
            StopEntry(entry);
        }
    }
}

void RoutineRunner::StopAll() {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        StopEntry(*m_entries[i]);
    }
}

void RoutineRunner::StopEntry(detail::RoutineEntry& entry) {
    if (!entry.frame) {
        return;
    }
    // A frame whose code is on the call stack cannot be destroyed. The mark makes Resume finish it
    // as soon as control comes back there.
    if (entry.resuming) {
        entry.stopRequested = true;
        return;
    }
    Finish(entry);
}

void RoutineRunner::Step() {
    assert(!m_stepping && "RoutineRunner::Step called from inside one of its own routines");
    m_stepping = true;
    const int64_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Routines started during this step already ran up to their first wait, which began this frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineEntry& entry = *m_entries[i];
        if (!entry.frame) {
            continue;
        }
        Routine::promise_type& root = entry.frame.promise();
        // A wait does not count the frame it began in: one with waitFrame 10 is passed over in
        // frame 10 and first looked at in frame 11.
        if (root.waitFrame >= frame) {
            continue;
        }
        bool ready = true;
        if (root.waitKind != RoutineWaitKind::Frame) {
            // With 0.05 left and frames of 0.02, the steps leave 0.03, 0.01 and -0.01, so the
            // routine resumes on the third.
            root.waitLeft -= root.waitKind == RoutineWaitKind::Scaled ? scaled : unscaled;
            ready = root.waitLeft <= kWaitTolerance;
        }
        if (ready) {
            Resume(entry);
        }
    }
    // Ended entries are removed only after the loop, so the indices and the count taken before it
    // stay valid while routines stop each other.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(),
                       [](const std::shared_ptr<detail::RoutineEntry>& entry) { return !entry->frame; }),
        m_entries.end());
    m_stepping = false;
}

size_t RoutineRunner::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const std::shared_ptr<detail::RoutineEntry>& entry) {
                                                 // A routine with a stop pending is not counted,
                                                 // although its frame still exists.
                                                 return entry->frame && !entry->stopRequested;
                                             }));
}

void RoutineRunner::Resume(detail::RoutineEntry& entry) {
    Routine::promise_type& root = entry.frame.promise();
    entry.resuming = true;
    root.leaf.resume();
    entry.resuming = false;
    // Checked before the result: if the routine was stopped during this run, an error it threw in
    // the same run is not logged.
    if (entry.stopRequested) {
        Finish(entry);
        return;
    }
    if (entry.frame.done()) {
        if (root.error) {
            LogError(entry, root.error);
        }
        Finish(entry);
    }
}

// Ends the frame but leaves the entry listed, for Step or the destructor to remove. A repeated
// call finds no frame and destroys nothing.
void RoutineRunner::Finish(detail::RoutineEntry& entry) {
    // Cleared before destroy: destructors in the frame may stop or start routines.
    Routine::Handle frame = std::exchange(entry.frame, {});
    entry.stopRequested = false;
    if (frame) {
        frame.destroy();
    }
}

}  // namespace platform
