// Collider: the base of the hit-test shapes (box, sphere), their world-space forms, and the trigger-stay
// hook.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Lifetime.hpp"

namespace platform {

class Collider;
struct Ray;
struct RaycastHit;

// A box in world space: unit axes (columns of axes, the box's turned x, y, z) and half extents along them.
struct WorldBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};
};

struct WorldSphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// Implemented by any component that wants to hear about overlaps with triggers: while a collider on the
// same object overlaps a trigger collider (or is a trigger overlapping another collider),
// OnTriggerStay(other) runs once per frame per overlapping pair, in the physics step (after every
// Update, before routines). The component must be active and enabled to be called. It may move, enable,
// disable or destroy objects; the rest of this frame's calls still go out to colliders that are still
// active and enabled.
class TriggerListener {
public:
    virtual void OnTriggerStay(Collider& other) = 0;

protected:
    ~TriggerListener() = default;
};

// Only active, enabled colliders exist for raycasts and triggers: a collider joins the physics world in
// OnEnable and leaves it in OnDisable (so SetEnabled(false) or deactivating its object takes it out at once).
// Shapes are given in the object's local space and follow its world transform (position, rotation, scale).
class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    // A trigger is still hit by raycasts (unless the query ignores triggers); overlaps with it raise
    // OnTriggerStay on both objects.
    bool isTrigger = false;

    [[nodiscard]] virtual Shape GetShape() const = 0;
    // Only the one matching GetShape is meaningful.
    [[nodiscard]] virtual WorldBox GetWorldBox() const { return {}; }
    [[nodiscard]] virtual WorldSphere GetWorldSphere() const { return {}; }
    // The nearest entry point of the ray within maxDistance. A ray starting inside the shape does not hit it.
    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    // A sphere around the whole shape in world space, for quick rejection (one square root).
    [[nodiscard]] virtual WorldSphere BoundingSphere() const = 0;

    // Physics step only: calls OnTriggerStay(other) on every active, enabled TriggerListener of this
    // collider's object. The list of listeners is looked up again only when the object's components change.
    void NotifyTriggerStay(Collider& other);

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    void OnEnable() final;
    void OnDisable() final;

private:
    struct Listener {
        TriggerListener* listener;
        Component* component;
    };
    // True when the cached listener list still describes the object's components.
    [[nodiscard]] bool ListenersCurrent() const;
    void RefreshListeners();

    std::vector<Listener> m_listeners;
    std::vector<const Component*> m_seen;
    std::vector<LifeWatch> m_seenWatches;
};

}  // namespace platform
