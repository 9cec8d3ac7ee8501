// KoCoDelegator: the static door to the bundle's routine host.
#include "SDKBundle/Internal/KoCoDelegator.hpp"

platform::RoutineHandle KoCoDelegator::StartRoutine(platform::Routine routine) {
    return static_cast<platform::RoutineHost&>(Instance()).StartRoutine(std::move(routine));
}

std::unique_ptr<platform::Component> KoCoDelegator::Clone() const {
    auto copy = std::make_unique<KoCoDelegator>();
    copy->SetEnabled(enabled());
    return copy;
}
