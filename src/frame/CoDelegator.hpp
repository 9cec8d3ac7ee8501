// CoDelegator: the process-wide host of delayed routines that belong to no particular view.
#pragma once

#include "frame/SingletonComponent.hpp"
#include "platform/routine/RoutineHost.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Launch adds it to its own scene object, which survives scene loads; if nothing did, the first call
// makes a scene object "CoDelegator" for it. Routines run in the frame's routine phase, after the
// component Updates, and stop with the component.
//
// A started Routine is moved into the runner, so the handle StartRoutine returns is the routine's
// identity: stop a routine by its handle, or by the name it was started with.
class CoDelegator : public SingletonComponent<CoDelegator, platform::RoutineHost> {
public:
    static constexpr std::string_view TypeName = "CoDelegator";

    // Runs the routine at once up to its first co_await, then once per frame or after its waits.
    static platform::RoutineHandle StartRoutine(platform::Routine routine);
    // A named routine can also be stopped by its name (names need not be unique).
    static platform::RoutineHandle StartRoutine(platform::Routine routine, std::string name);
    static void StopRoutine(const platform::RoutineHandle& handle);
    // Stops every running routine started with this name.
    static void StopRoutine(std::string_view name);

    // Waits delayTime seconds of scaled game time (at least until the next frame), then runs callBack if
    // it is not empty.
    static platform::Routine Delay(std::function<void()> callBack, float delayTime);

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;
};
