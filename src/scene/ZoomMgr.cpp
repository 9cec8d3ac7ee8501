// ZoomMgr: one ZoomState per pulsed transform.
#include "scene/ZoomMgr.hpp"

// Finds or creates the ZoomState of a transform, then loads and starts the pulse; the uniform
// overload only widens its floats and forwards.
void ZoomMgr::Zoom(platform::Transform& RT, float time, float StartScale, float middleScale,
                   float OverScale) {
    Zoom(RT, time, glm::vec3(StartScale), glm::vec3(middleScale), glm::vec3(OverScale));
}

void ZoomMgr::Zoom(platform::Transform& RT, float time, glm::vec3 StartScale, glm::vec3 middleScale,
                   glm::vec3 OverScale) {
    // For a new transform operator[] inserts a null pointer, which is filled just below.
    std::unique_ptr<ZoomState>& state = ZoomCoroutines[&RT];
    if (state == nullptr) {
        state = std::make_unique<ZoomState>();
    }
    state->Set(RT, StartScale, middleScale, OverScale, time);
    state->Start();
}
