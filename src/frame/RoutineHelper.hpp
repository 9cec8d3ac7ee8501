// RoutineHelper: a group of delayed routines started on CoDelegator that its owner can stop all at once.
#pragma once

#include "platform/core/Lifetime.hpp"
#include "platform/routine/RoutineRunner.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Owned by the view that uses it (the truck keeps one for its per-fruit flights). It only records the
// routines it started; a routine forgets itself when it ends. Destroying the helper leaves its routines
// running (they no longer report back). Main thread only.
class RoutineHelper {
public:
    // A process-wide group, made on first use.
    static RoutineHelper& Instance();

    RoutineHelper() = default;
    RoutineHelper(const RoutineHelper&) = delete;
    RoutineHelper& operator=(const RoutineHelper&) = delete;

    // Starts the routine (through a wrapper that forgets it when it ends) on CoDelegator and records it.
    // A routine that ends before its first co_await is not recorded.
    platform::RoutineHandle StartCo(platform::Routine routine);
    // After delayTime seconds of scaled game time, runs callBack if it is not empty.
    platform::RoutineHandle StartCo(std::function<void()> callBack, float delayTime);
    // Stops every recorded routine and forgets them all.
    void StopAll();

    // Routines recorded and not yet forgotten (a routine is forgotten when it ends or by StopAll).
    [[nodiscard]] size_t Count() const { return m_running.size(); }

private:
    static platform::Routine Forgetting(platform::Routine inner, RoutineHelper* helper,
                                        platform::LifeWatch helperLife, std::shared_ptr<uint64_t> id);
    void Forget(uint64_t id);

    std::vector<platform::RoutineHandle> m_running;
    platform::Lifetime m_lifetime;
};
