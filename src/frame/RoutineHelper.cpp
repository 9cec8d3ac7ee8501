// Starting, forgetting and stopping the routines of one group.
#include "frame/RoutineHelper.hpp"

#include "platform/core/BlockPool.hpp"

#include "frame/CoDelegator.hpp"

#include <algorithm>
#include <exception>
#include <memory>

RoutineHelper& RoutineHelper::Instance() {
    static RoutineHelper instance;
    return instance;
}

platform::Routine RoutineHelper::Forgetting(platform::Routine inner, RoutineHelper* helper,
                                            platform::LifeWatch helperLife, std::shared_ptr<uint64_t> id) {
    std::exception_ptr error;
    try {
        co_await inner;
    } catch (...) {
        error = std::current_exception();
    }
    // Not reached when the routine is stopped: StopAll forgets those itself.
    if (!helperLife.expired()) {
        helper->Forget(*id);
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

platform::RoutineHandle RoutineHelper::StartCo(platform::Routine routine) {
    // The wrapper learns its own id once the start returns; a routine that ends during the start finds 0
    // there and is simply not recorded.
    auto id = std::allocate_shared<uint64_t>(platform::PoolAllocator<uint64_t>(), 0);
    platform::RoutineHandle handle =
        CoDelegator::StartRoutine(Forgetting(std::move(routine), this, m_lifetime.Watch(), id));
    if (handle.IsRunning()) {
        *id = handle.Id();
        m_running.push_back(handle);
    }
    return handle;
}

platform::RoutineHandle RoutineHelper::StartCo(std::function<void()> callBack, float delayTime) {
    return StartCo(CoDelegator::Delay(std::move(callBack), delayTime));
}

void RoutineHelper::StopAll() {
    // Taken out first: a stopped routine's captures may start routines in this group as they go.
    std::vector<platform::RoutineHandle> running;
    running.swap(m_running);
    for (const auto& handle : running) {
        CoDelegator::StopRoutine(handle);
    }
}

void RoutineHelper::Forget(uint64_t id) {
    if (id == 0) {
        return;
    }
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(),
                                   [id](const platform::RoutineHandle& handle) { return handle.Id() == id; }),
                    m_running.end());
}
