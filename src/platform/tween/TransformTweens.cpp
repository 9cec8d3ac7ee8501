// The Transform tween makers: getters and setters on the transform, bound to its object's life. Each
// accessor captures the transform's address alone, so it fits a std::function's own storage and making
// a tween allocates nothing.
#include "platform/tween/TransformTweens.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace platform {

// Each maker wraps a getter and a setter for one transform property as a tween over four floats,
// the common form the detail makers work with. Positions and scales fill the fourth float with 0
// and drop it again on the way back, while rotations use all four. The lambdas hold a bare pointer
// to the transform, so every maker also sets the game object's watch as the target. The start
// value is not passed in; the getter supplies it when called.
Tween TweenMove(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return detail::MakeValueTween([t] { return glm::vec4(t->Position(), 0.0f); },
                                  [t](const glm::vec4& p) { t->SetPosition(glm::vec3(p)); },
                                  glm::vec4(to, 0.0f), duration)
        .SetTarget(transform.gameObject().Watch());
}

// Reads and writes the local position, so the target is given in the parent's space. Getter and
// setter must use the same space, or the object would jump when the tween begins.
Tween TweenLocalMove(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return detail::MakeValueTween([t] { return glm::vec4(t->LocalPosition(), 0.0f); },
                                  [t](const glm::vec4& p) { t->SetLocalPosition(glm::vec3(p)); },
                                  glm::vec4(to, 0.0f), duration)
        .SetTarget(transform.gameObject().Watch());
}

Tween TweenScale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return detail::MakeValueTween([t] { return glm::vec4(t->LocalScale(), 0.0f); },
                                  [t](const glm::vec4& s) { t->SetLocalScale(glm::vec3(s)); },
                                  glm::vec4(to, 0.0f), duration)
        .SetTarget(transform.gameObject().Watch());
}

// Uses the same factor on all three axes: 2 becomes (2, 2, 2).
Tween TweenScale(Transform& transform, float to, float duration) {
    return TweenScale(transform, glm::vec3(to), duration);
}

namespace {

// Stores w last, so the identity rotation becomes (0, 0, 0, 1). Unpacked must mirror this order.
glm::vec4 Packed(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat Unpacked(const glm::vec4& v) {
    // The quaternion is built with w first, unlike the vector, so the components are reordered
    // here. Passing them straight through would give a different rotation.
    return {v.w, v.x, v.y, v.z};
}

}  // namespace

// Uses the rotation maker rather than the plain value one, and hands it the target as a
// quaternion; only the accessors deal in packed values.
Tween TweenRotate(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return detail::MakeRotationTween([t] { return Packed(t->Rotation()); },
                                     [t](const glm::vec4& q) { t->SetRotation(Unpacked(q)); }, to, duration)
        .SetTarget(transform.gameObject().Watch());
}

// As TweenRotate, but both accessors use the rotation relative to the parent.
Tween TweenLocalRotate(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return detail::MakeRotationTween([t] { return Packed(t->LocalRotation()); },
                                     [t](const glm::vec4& q) { t->SetLocalRotation(Unpacked(q)); }, to,
                                     duration)
        .SetTarget(transform.gameObject().Watch());
}

namespace {

// Takes a pointer and a count so that both TweenPath overloads share one body without copying
// their points into a common container. The pointer is only borrowed from the caller's list.
// Positions are read and written through Position and SetPosition, as in TweenMove.
Tween PathOf(Transform& transform, const glm::vec3* waypoints, size_t count, float duration, int resolution) {
    Transform* t = &transform;
    return detail::MakePathTween([t] { return glm::vec4(t->Position(), 0.0f); },
                                 [t](const glm::vec4& p) { t->SetPosition(glm::vec3(p)); }, waypoints, count,
                                 duration, resolution)
        .SetTarget(transform.gameObject().Watch());
}

}  // namespace

Tween TweenPath(Transform& transform, const std::vector<glm::vec3>& waypoints, float duration,
                int resolution) {
    return PathOf(transform, waypoints.data(), waypoints.size(), duration, resolution);
}

Tween TweenPath(Transform& transform, std::initializer_list<glm::vec3> waypoints, float duration,
                int resolution) {
    // begin() of an initializer list is a plain pointer to contiguous elements. That array is
    // temporary, so the pointer is good only for the duration of this call.
    return PathOf(transform, waypoints.begin(), waypoints.size(), duration, resolution);
}

}  // namespace platform
