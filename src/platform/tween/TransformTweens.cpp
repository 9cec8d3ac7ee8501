// The Transform tween makers: getters and setters on the transform, bound to its object's life.
#include "platform/tween/TransformTweens.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace platform {

Tween TweenMove(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return TweenTo<glm::vec3>([t] { return t->Position(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                              to, duration)
        .SetTarget(transform.gameObject().Watch());
}

Tween TweenLocalMove(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return TweenTo<glm::vec3>([t] { return t->LocalPosition(); },
                              [t](const glm::vec3& p) { t->SetLocalPosition(p); }, to, duration)
        .SetTarget(transform.gameObject().Watch());
}

Tween TweenScale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return TweenTo<glm::vec3>([t] { return t->LocalScale(); },
                              [t](const glm::vec3& s) { t->SetLocalScale(s); }, to, duration)
        .SetTarget(transform.gameObject().Watch());
}

Tween TweenScale(Transform& transform, float to, float duration) {
    return TweenScale(transform, glm::vec3(to), duration);
}

Tween TweenRotate(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return TweenRotation([t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, to,
                         duration)
        .SetTarget(transform.gameObject().Watch());
}

Tween TweenLocalRotate(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return TweenRotation([t] { return t->LocalRotation(); },
                         [t](const glm::quat& q) { t->SetLocalRotation(q); }, to, duration)
        .SetTarget(transform.gameObject().Watch());
}

Tween TweenPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, int resolution) {
    Transform* t = &transform;
    return TweenPath([t] { return t->Position(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                     std::move(waypoints), duration, resolution)
        .SetTarget(transform.gameObject().Watch());
}

}  // namespace platform
