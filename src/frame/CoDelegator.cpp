// The shared routine host's static doors.
#include "frame/CoDelegator.hpp"

platform::RoutineHandle CoDelegator::StartRoutine(platform::Routine routine) {
    return static_cast<platform::RoutineHost&>(Instance()).StartRoutine(std::move(routine));
}

platform::RoutineHandle CoDelegator::StartRoutine(platform::Routine routine, std::string name) {
    return static_cast<platform::RoutineHost&>(Instance()).StartRoutine(std::move(routine), std::move(name));
}

void CoDelegator::StopRoutine(const platform::RoutineHandle& handle) {
    // A handle of a routine that already ended, or of a host that is gone, stops nothing; either way no
    // CoDelegator is made for it.
    handle.Stop();
}

void CoDelegator::StopRoutine(std::string_view name) {
    static_cast<platform::RoutineHost&>(Instance()).StopRoutine(name);
}

platform::Routine CoDelegator::Delay(std::function<void()> callBack, float delayTime) {
    co_await platform::Wait(delayTime);
    if (callBack) {
        callBack();
    }
}

std::unique_ptr<platform::Component> CoDelegator::Clone() const {
    auto copy = std::make_unique<CoDelegator>();
    copy->SetEnabled(enabled());
    return copy;
}
