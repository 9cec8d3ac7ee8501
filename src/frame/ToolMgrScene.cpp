// ToolMgr's animation-state helper and its screen-to-scene hit tests.
#include "frame/ToolMgr.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/EventSystem.hpp"

// Starts animator states and turns screen points into objects or positions in the scene.
// PlayAnimation hands back a length in every case, 0 for a null animator, so a caller can time
// what follows. ClickObj gives the UI first claim on the pointer and only then casts into the
// scene from the main camera. GetClickPos is pure geometry: it follows the direction from
// GetCameraDir until it meets a horizontal plane.
float ToolMgr::PlayAnimation(platform::Animator* animator, std::string_view StateName, float timeOffset,
                             float FadeTime, int Layer, bool CanRepeal) {
    if (animator == nullptr) {
        platform::Log::Error("没有Animatro");
        return 0.0f;
    }
    if (!CanRepeal) {
        platform::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(Layer);
        // The state already current on this layer is left running, and the result is its full
        // length, not the time remaining.
        if (current.IsName(StateName)) {
            return current.length;
        }
    }
    if (FadeTime > 0.0f) {
        animator->CrossFade(StateName, FadeTime, Layer, timeOffset);
    } else {
        animator->Play(StateName, Layer, timeOffset);
    }
    // A zero-time step applies the request without advancing time; without it the state read next
    // could still be the earlier one.
    animator->Update(0.0f);
    return animator->GetCurrentAnimatorStateInfo(Layer).length;
}

bool ToolMgr::ScenePosOnUI(glm::vec2 ScenePos) {
    return platform::EventSystem::IsPointerOverUI(ScenePos);
}

platform::GameObject* ToolMgr::ClickObj() {
    glm::vec2 pointer = platform::Input::PointerPosition();
    if (ScenePosOnUI(pointer)) {
        return nullptr;
    }
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    platform::RaycastHit hit;
    if (!platform::Physics::RaycastFromScreen(*camera, pointer, &hit)) {
        return nullptr;
    }
    return &hit.gameObject();
}

glm::vec3 ToolMgr::GetCameraDir(const platform::Camera& camera, glm::vec2 ScenePos) {
    if (camera.Orthographic()) {
        return camera.Forward();
    }
    // Not normalized: GetClickPos divides by d.y, so the length cancels out.
    return camera.NearClipPoint(ScenePos) - camera.Position();
}

glm::vec3 ToolMgr::GetClickPos(glm::vec2 ScenePos, const platform::Camera& m_camera, float Y) {
    glm::vec3 p = m_camera.NearClipPoint(ScenePos);
    glm::vec3 d = GetCameraDir(m_camera, ScenePos);
    // Solves p.y + d.y * t = Y for t. With p.y = 10, d.y = -2 and Y = 0, t is 5 and the point
    // lands at height 0. The ray must not be level, as d.y is the divisor.
    return p + d * (-(p.y - Y) / d.y);
}
