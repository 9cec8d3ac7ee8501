// ZoomState: one transform's three-point scale pulse (start -> middle -> end), run as a per-frame routine.
#pragma once

#include "platform/core/Watched.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineRunner.hpp"

#include <glm/vec3.hpp>

namespace platform {
class Transform;
}

// Owned by ZoomMgr, one per transform for the rest of the run. The routine runs on CoDelegator.
class ZoomState {
public:
    platform::Watched<platform::Transform> RT;  // watched through its object
    // Total length of a pulse in seconds: half to the middle scale, half to the end scale.
    float time = 0.0f;
    // Set once a pulse has been started; Stop uses it to tell whether there is anything to undo.
    platform::RoutineHandle routine;
    bool hasRoutine = false;
    glm::vec3 startScale{1.0f};
    glm::vec3 middleScale{1.0f};
    glm::vec3 OverScale{1.0f};

    // Stops the previous pulse, then stores the new one (not started yet).
    void Set(platform::Transform& _RT, glm::vec3 _startScale, glm::vec3 _middleScale, glm::vec3 _OverScale,
             float _time);
    // Stops, then runs DOScale: its first step runs in this very frame.
    void Start();
    // Once a pulse was ever started: stops it and puts the scale back to startScale.
    void Stop();
    // The pulse itself: each phase lasts time / 2 and advances by the frame time once per frame.
    platform::Routine DOScale();

private:
};
