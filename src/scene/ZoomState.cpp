// ZoomState: the pulse routine.
#include "scene/ZoomState.hpp"

#include <glm/geometric.hpp>
#include "frame/CoDelegator.hpp"
#include "frame/SettingsMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

// Progress of one frame through a phase; a phase of no length is done at once.
float PhaseStep(float phaseTime) {
    // A 0.02 s frame in a 0.5 s phase gives 0.04, so about 25 frames.
    return phaseTime > 0.0f ? platform::Time::DeltaTime() / phaseTime : 1.0f;
}

}  // namespace

void ZoomState::Set(platform::Transform& _RT, glm::vec3 _startScale, glm::vec3 _middleScale,
                    glm::vec3 _OverScale, float _time) {
    // Must precede the assignments: it resets the old transform to the old startScale.
    Stop();
    RT = &_RT;
    m_rtWatch = _RT.gameObject().Watch();
    startScale = _startScale;
    middleScale = _middleScale;
    OverScale = _OverScale;
    time = _time;
}

void ZoomState::Start() {
    // On a reused state this already applies the new startScale, since Set has stored it.
    Stop();
    hasRoutine = true;
    routine = CoDelegator::StartRoutine(DOScale());
}

void ZoomState::Stop() {
    if (!hasRoutine) {
        return;
    }
    routine.Stop();
    if (RT != nullptr && !m_rtWatch.expired()) {
        RT->SetLocalScale(startScale);
    }
}

platform::Routine ZoomState::DOScale() {
    const float phaseTime = time / 2.0f;
    float progress = 0.0f;
    if (SettingsMgr::Instance().ReduceMotion()) {
        // No pulse, the same length of time: a picture that grows out of nothing is shown at its full size,
        // anything else keeps its size; the end scale is taken when the time is up.
        const glm::vec3 still = glm::length(startScale) < 1e-3f ? middleScale : startScale;
        RT->SetLocalScale(still);
        while (progress < 2.0f) {
            if (m_rtWatch.expired()) {
                co_return;
            }
            progress += PhaseStep(phaseTime);
            co_await platform::NextFrame();
        }
        if (!m_rtWatch.expired()) {
            RT->SetLocalScale(OverScale);
        }
        co_return;
    }
    while (progress < 1.0f) {
        if (m_rtWatch.expired()) {
            co_return;
        }
        progress += PhaseStep(phaseTime);
        RT->SetLocalScale(glm::mix(startScale, middleScale, glm::clamp(progress, 0.0f, 1.0f)));
        co_await platform::NextFrame();
    }
    progress = 0.0f;
    while (progress < 1.0f) {
        if (m_rtWatch.expired()) {
            co_return;
        }
        progress += PhaseStep(phaseTime);
        RT->SetLocalScale(glm::mix(middleScale, OverScale, glm::clamp(progress, 0.0f, 1.0f)));
        co_await platform::NextFrame();
    }
}
