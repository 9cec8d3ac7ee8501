// BoxCollider: a box hit-test shape in the object's local space.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

#include "platform/physics/Collider.hpp"

namespace platform {

// Template type "BoxCollider":
//   {"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1], "isTrigger": false, "enabled": true}
// center and size are in the object's local space; the box turns and scales with the object's world
// transform (exact unless a rotated parent is scaled unevenly, which shears it). Sizes must be >= 0.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    [[nodiscard]] Shape GetShape() const override { return Shape::Box; }
    [[nodiscard]] WorldBox GetWorldBox() const override;
    [[nodiscard]] WorldSphere BoundingSphere() const override;

private:
    // The world box, kept until the transform moves or center or size change (raycasts over the board
    // ask for every collider's box many times between moves).
    mutable WorldBox m_box;
    mutable uint64_t m_boxVersion = 0;
    mutable glm::vec3 m_boxCenter{0.0f};
    mutable glm::vec3 m_boxSize{-1.0f};
};

}  // namespace platform
