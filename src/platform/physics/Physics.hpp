// Physics: raycasts against the enabled colliders, collider overlap tests, and the per-frame trigger step.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace platform {

class Camera;
class Collider;
class ComponentRegistry;
class GameObject;
struct Ray;

struct RaycastHit {
    Collider* collider = nullptr;
    // World point where the ray enters the collider, its distance from the ray origin, and the outward
    // unit normal of the surface there.
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    glm::vec3 normal{0.0f};

    // The object the hit collider sits on; only valid when collider is set.
    [[nodiscard]] GameObject& gameObject() const;
};

enum class TriggerQuery { Collide, Ignore };

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class Physics {
public:
    // The nearest collider the ray enters within maxDistance, among the active and enabled ones; on a hit
    // hit (if given) is filled. Equal distances go to the collider enabled first. Colliders whose shape
    // contains the ray origin are not hit.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit,
                        TriggerQuery triggers = TriggerQuery::Collide);
    static bool Raycast(const Ray& ray, RaycastHit* hit) { return Raycast(ray, kInfiniteDistance, hit); }
    // A ray from the camera through a screen point (pixels, see Camera::ScreenPointToRay); maxDistance
    // counts from the near clip plane.
    static bool RaycastFromScreen(const Camera& camera, glm::vec2 screen, RaycastHit* hit,
                                  float maxDistance = kInfiniteDistance,
                                  TriggerQuery triggers = TriggerQuery::Collide);
    // Whether two colliders' world shapes overlap now (enabled or not).
    [[nodiscard]] static bool Overlap(const Collider& a, const Collider& b);

    // Active and enabled colliders in the order they were enabled.
    [[nodiscard]] static const std::vector<Collider*>& Colliders();

    // Collider only: joining and leaving the physics world.
    static void Add(Collider& collider);
    static void Remove(const Collider& collider);
};

// The physics step, once per frame after every component Update and before routines: delivers
// OnTriggerStay for every overlapping pair in which at least one collider is a trigger (both sides are
// told; pairs on one object are skipped). Overlaps are found first and delivered after, to colliders that
// are still active and enabled. Allocates nothing once its buffers have grown to the scene's needs.
void StepPhysics();

// Registers "BoxCollider" and "SphereCollider" with the template registry.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
