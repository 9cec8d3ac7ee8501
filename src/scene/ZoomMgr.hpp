// ZoomMgr: scale pulses on any transform, one running pulse per transform.
#pragma once

#include "frame/Singleton.hpp"
#include "scene/ZoomState.hpp"

#include <glm/vec3.hpp>

#include <map>
#include <memory>

namespace platform {
class Transform;
}

// A plain singleton. A new pulse on a transform cancels its running one (the scale snaps back to the old
// pulse's start) and starts from its own start scale; pulses on different transforms run independently.
class ZoomMgr : public Singleton<ZoomMgr> {
public:
    // One state per transform ever pulsed, kept for the rest of the run.
    std::map<platform::Transform*, std::unique_ptr<ZoomState>> ZoomCoroutines;

    // Uniform scales: StartScale -> middleScale over time / 2, then -> OverScale over time / 2.
    void Zoom(platform::Transform& RT, float time, float StartScale, float middleScale, float OverScale);
    // Per-axis scales, same behaviour.
    void Zoom(platform::Transform& RT, float time, glm::vec3 StartScale, glm::vec3 middleScale,
              glm::vec3 OverScale);

private:
    friend class Singleton<ZoomMgr>;
    ZoomMgr() = default;
};
