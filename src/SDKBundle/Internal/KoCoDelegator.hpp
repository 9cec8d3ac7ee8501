// KoCoDelegator: the bundle's own host of delayed routines, on the bundle's root object.
#pragma once

#include "frame/SingletonComponent.hpp"
#include "platform/routine/RoutineHost.hpp"

#include <memory>
#include <string_view>

class KoCoDelegator : public SingletonComponent<KoCoDelegator, platform::RoutineHost> {
public:
    static constexpr std::string_view TypeName = "KoCoDelegator";

    // Runs the routine at once up to its first co_await, then in the frame's routine phase.
    static platform::RoutineHandle StartRoutine(platform::Routine routine);

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;
};
