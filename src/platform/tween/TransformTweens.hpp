// Tweens of a Transform: world and local moves, scale, rotation and paths. Each is bound to the
// transform's object (SetTarget with its Watch), so it kills itself once the object is freed.
#pragma once

#include "platform/tween/Tween.hpp"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include <initializer_list>
#include <vector>

namespace platform {

class Transform;

// World position.
Tween TweenMove(Transform& transform, const glm::vec3& to, float duration);
// Position relative to the parent.
Tween TweenLocalMove(Transform& transform, const glm::vec3& to, float duration);
// Local scale; the float form scales all three axes to the same value.
Tween TweenScale(Transform& transform, const glm::vec3& to, float duration);
Tween TweenScale(Transform& transform, float to, float duration);
// World / local rotation along the shortest arc (Transform::EulerToQuat turns degrees into the quaternion).
Tween TweenRotate(Transform& transform, const glm::quat& to, float duration);
Tween TweenLocalRotate(Transform& transform, const glm::quat& to, float duration);
// World position along a Catmull-Rom path from where the object is through the waypoints.
Tween TweenPath(Transform& transform, const std::vector<glm::vec3>& waypoints, float duration,
                int resolution = 10);
// The same for waypoints written in the call ({a, b, c}): nothing is allocated for them.
Tween TweenPath(Transform& transform, std::initializer_list<glm::vec3> waypoints, float duration,
                int resolution = 10);

}  // namespace platform
