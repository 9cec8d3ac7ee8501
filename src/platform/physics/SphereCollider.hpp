// SphereCollider: a sphere hit-test shape in the object's local space.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

// Template type "SphereCollider":
//   {"type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5, "isTrigger": false, "enabled": true}
// The centre follows the object's world transform; the radius is scaled by the largest axis scale of
// that transform, so the sphere stays round. The radius must be >= 0.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    [[nodiscard]] Shape GetShape() const override { return Shape::Sphere; }
    [[nodiscard]] WorldSphere GetWorldSphere() const override;
    [[nodiscard]] WorldSphere BoundingSphere() const override;
};

}  // namespace platform
