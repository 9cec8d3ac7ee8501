// Collider: joining the physics world, world shapes of boxes and spheres, ray entry, trigger-stay delivery.
#include "platform/physics/Collider.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Intersect.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace platform {
namespace {

// Written out by hand: these run for every collider in every physics step, and glm's generic operators
// are not inlined in optimised builds here.
glm::vec3 PointToWorld(const glm::mat4& m, glm::vec3 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

float ColumnLength2(const glm::mat4& m, int column) {
    const glm::vec4& c = m[column];
    return c.x * c.x + c.y * c.y + c.z * c.z;
}

float ColumnLength(const glm::mat4& m, int column) {
    return std::sqrt(ColumnLength2(m, column));
}

}  // namespace

void Collider::OnEnable() {
    Physics::Add(*this);
}

void Collider::OnDisable() {
    Physics::Remove(*this);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    RayEntry entry;
    bool entered = GetShape() == Shape::Box ? IntersectRay(ray, GetWorldBox(), maxDistance, entry)
                                            : IntersectRay(ray, GetWorldSphere(), maxDistance, entry);
    if (!entered) {
        return false;
    }
    hit.collider = this;
    hit.distance = entry.distance;
    hit.point = ray.GetPoint(entry.distance);
    hit.normal = entry.normal;
    return true;
}

bool Collider::ListenersCurrent() const {
    const auto& components = gameObject().Components();
    if (components.size() != m_seen.size()) {
        return false;
    }
    for (size_t i = 0; i < components.size(); ++i) {
        // A component freed and another built at the same address shows as an expired watch.
        if (components[i].get() != m_seen[i] || m_seenWatches[i].expired()) {
            return false;
        }
    }
    return true;
}

void Collider::RefreshListeners() {
    m_listeners.clear();
    m_seen.clear();
    m_seenWatches.clear();
    for (const auto& component : gameObject().Components()) {
        m_seen.push_back(component.get());
        m_seenWatches.push_back(component->Watch());
        if (auto* listener = dynamic_cast<TriggerListener*>(component.get())) {
            m_listeners.push_back({listener, component.get()});
        }
    }
}

void Collider::NotifyTriggerStay(Collider& other) {
    if (!ListenersCurrent()) {
        RefreshListeners();
    }
    // Index loop: a listener may add components to this object, which only refreshes the list next time.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        Listener entry = m_listeners[i];
        if (entry.component->IsActiveAndEnabled() && IsActiveAndEnabled() && other.IsActiveAndEnabled()) {
            entry.listener->OnTriggerStay(other);
        }
    }
}

WorldBox BoxCollider::GetWorldBox() const {
    const uint64_t version = transform().WorldVersion();
    if (version == m_boxVersion && center == m_boxCenter && size == m_boxSize) {
        return m_box;
    }
    const glm::mat4& world = transform().LocalToWorldMatrix();
    WorldBox& box = m_box;
    m_boxVersion = version;
    m_boxCenter = center;
    m_boxSize = size;
    box.center = PointToWorld(world, center);
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 column(world[axis]);
        float scale = ColumnLength(world, axis);
        glm::vec3 unit(0.0f);
        unit[axis] = 1.0f;
        box.axes[axis] = scale > 0.0f ? column / scale : unit;
        box.halfExtents[axis] = std::abs(size[axis]) * scale * 0.5f;
    }
    return box;
}

WorldSphere BoxCollider::BoundingSphere() const {
    const glm::mat4& world = transform().LocalToWorldMatrix();
    // The half diagonal of the scaled box: sum over axes of (size / 2 * axis scale) squared.
    float reach2 = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        reach2 += size[axis] * size[axis] * 0.25f * ColumnLength2(world, axis);
    }
    return {PointToWorld(world, center), std::sqrt(reach2)};
}

WorldSphere SphereCollider::BoundingSphere() const {
    const glm::mat4& world = transform().LocalToWorldMatrix();
    float scale2 = std::max({ColumnLength2(world, 0), ColumnLength2(world, 1), ColumnLength2(world, 2)});
    return {PointToWorld(world, center), std::abs(radius) * std::sqrt(scale2)};
}

WorldSphere SphereCollider::GetWorldSphere() const {
    const glm::mat4& world = transform().LocalToWorldMatrix();
    float scale = std::max({ColumnLength(world, 0), ColumnLength(world, 1), ColumnLength(world, 2)});
    return {PointToWorld(world, center), std::abs(radius) * scale};
}

}  // namespace platform
