// RoutineHost: a component that owns a RoutineRunner; StepAllRoutines steps every host in the frame's
// routine phase (after all Updates, before the tweens).
#pragma once

#include "platform/core/Component.hpp"
#include "platform/routine/RoutineRunner.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Routines belong to the host they were started on:
// - They are stepped while the host is active and enabled. While it is disabled or its object is
//   inactive they are paused: they keep their frames and their waits stand still.
// - Destroying the host (or its object) stops them (frames destroyed): at once when it was active and
//   enabled, else at its OnDestroy at the end of the frame (or when it is freed). A routine that
//   destroys its own host stops at its next co_await.
// - Start runs the routine at once up to its first co_await, whatever the host's state.
// A copy made by Scene::Instantiate or a template starts with no routines. A class deriving from it
// (SingletonComponent<T, RoutineHost>) that overrides OnDisable or OnDestroy must call RoutineHost's.
class RoutineHost : public Component {
public:
    RoutineHost();
    ~RoutineHost() override;

    RoutineHandle StartRoutine(Routine routine) { return m_runner.Start(std::move(routine)); }
    RoutineHandle StartRoutine(Routine routine, std::string name) {
        return m_runner.Start(std::move(routine), std::move(name));
    }
    void StopRoutine(const RoutineHandle& handle) { m_runner.Stop(handle); }
    // Every running routine started with this name.
    void StopRoutine(std::string_view name) { m_runner.Stop(name); }
    void StopAllRoutines() { m_runner.StopAll(); }
    [[nodiscard]] size_t RunningCount() const { return m_runner.RunningCount(); }

    [[nodiscard]] std::unique_ptr<Component> Clone() const override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void StepAllRoutines();
    RoutineRunner m_runner;
};

// Steps the routines of every active and enabled RoutineHost, hosts in creation order. Called once per
// frame by the frame, after the Updates. Not re-entrant.
void StepAllRoutines();

}  // namespace platform
