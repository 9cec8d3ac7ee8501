// Intersect: ray and overlap tests between world-space boxes and spheres (pure geometry, no scene).
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

struct Ray;

// Where a ray enters a shape: distance along the (unit) ray direction and the outward surface normal.
struct RayEntry {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// True when the ray enters the shape at a distance in [0, maxDistance]. A ray whose origin lies inside
// the shape does not hit it.
[[nodiscard]] bool IntersectRay(const Ray& ray, const WorldBox& box, float maxDistance, RayEntry& entry);
[[nodiscard]] bool IntersectRay(const Ray& ray, const WorldSphere& sphere, float maxDistance,
                                RayEntry& entry);

// Overlap tests; shapes that only touch overlap.
[[nodiscard]] bool Overlaps(const WorldBox& a, const WorldBox& b);  // separating axis test, 15 axes
[[nodiscard]] bool Overlaps(const WorldSphere& a, const WorldSphere& b);
[[nodiscard]] bool Overlaps(const WorldBox& box, const WorldSphere& sphere);

}  // namespace platform
